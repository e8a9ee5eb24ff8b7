#!/bin/sh
# Each mission condition in a real battle of stage 9, played by taps as a person would (or left idle): it passes
# with numbers the battle can meet and, where a condition can be broken, fails with numbers it cannot.
# Each line: how the battle is played, the condition (kind, numbers, / list), and whether it ends complete.
lab="$1"
failed=0
passed=0
while read -r style expected condition; do
    case "$style" in ''|'#'*) continue ;; esac
    flags="--stage 9 --mode 2"
    [ "$style" = idle ] && flags="$flags --idle"
    # shellcheck disable=SC2086
    result=$("$lab" battle $flags --condition "$condition") || { echo "faulted: $condition"; failed=$((failed + 1)); continue; }
    kind=${condition%% *}
    if echo "$result" | grep -q "\"kind\":$kind,\"complete\":$expected"; then
        passed=$((passed + 1))
    else
        echo "kind $kind ($condition, $style) did not end complete=$expected: $result"
        failed=$((failed + 1))
    fi
done <<'CASES'
# The rules that the battle carries out are met from the start.
play true 0 30
play true 3 / 61001
play true 10
play true 13
play true 16 3 / 1 2
play true 18 30
play true 19 / 1 2
play true 20 30
# A restriction for a while: met once its time passes or, for 1 and 2, by a win before; broken by a loss before.
play true 1 35
idle false 1 900
play true 2 30
idle false 2 900
play true 11 60
play false 11 900
play true 12 60
play false 12 900
play true 14 60
play false 14 900
# The castle kept whole.
play true 5 10
idle false 5 90
# Goals: reached in time, and out of reach.
play true 4 20 200
play false 4 500 60
play true 6 1 900
play false 6 2 60
play true 7 300 200
play false 7 9000 100
play true 8 5
play false 8 5000
play true 9 900
play false 9 60
play true 15 5
play false 15 5000
play true 17 10
play false 17 5000
CASES
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
