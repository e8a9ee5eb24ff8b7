#!/bin/sh
# A battle is a replay: one seed gives one end state, whether it is drawn or not.
set -eu
lab="$1"
checksum() {
    "$lab" --seed 7 battle --stage 1 --mode 1 "$@" | tail -n 1 | sed -n 's/.*"checksum":"\([0-9a-f]*\)".*/\1/p'
}
first=$(checksum)
again=$(checksum)
drawn=$(checksum --drawn)
echo "plain $first, again $again, drawn $drawn"
[ -n "$first" ] && [ "$first" = "$again" ] && [ "$first" = "$drawn" ]
