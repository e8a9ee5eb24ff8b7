#!/bin/sh
# Every unit hurts its opponent, moves and finishes its attacks.
set -eu
last=$("$1" roster | tail -n 1)
echo "$last"
echo "$last" | grep -q '"harmless":\[\],"stuck":\[\]'
