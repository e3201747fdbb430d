#!/usr/bin/env bash
# The same-output comparison on the built program: it writes the whole table of members, pieces and
# looks, two runs of it give the same folder, and a changed file makes the comparison fail.
# Usage: same_output_test.sh TOOL PROGRAM_DIR
set -uo pipefail
tool=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

python3 "$tool" "$program" "$work/first" || fail "the first run of the tool failed"
python3 "$tool" "$program" "$work/second" || fail "the second run of the tool failed"
table=$work/first/table.txt
[ -s "$table" ] || { echo "FAILED: no table written"; exit 1; }

members=$(cd "$(dirname "$tool")/members" && ls -- *.kav | sed 's/\.kav$//')
for member in $members; do
  for piece in dress duty helmet case; do
    for look in default look; do
      row=$(grep -E "^$member $piece $look " "$table")
      [ -n "$row" ] || { fail "$member $piece $look: no row"; continue; }
      [ -f "$work/first/$member/$piece-$look/run.txt" ] || fail "$member $piece $look: no run.txt"
      status=$(echo "$row" | cut -d' ' -f4)
      # Only the plain pilot holds no decoration for a medal case.
      expected=0
      [ "$member $piece" = "plain-pilot case" ] && expected=2
      [ "$status" = "$expected" ] || fail "$member $piece $look: exit status $status, expected $expected"
      [ "$status" = 0 ] || continue
      scene="$work/first/$member/$piece-$look/data/$piece.pov"
      [ -s "$scene" ] || fail "$member $piece $look: no scene"
      grep -q '^// (date and time)' "$scene" || fail "$member $piece $look: the date line is not taken out"
      if [ "$piece" = helmet ]; then
        for side in data/helmet/helmtex.bmp data/helmet/nametag.gif; do
          [ -s "$work/first/$member/$piece-$look/$side" ] || fail "$member helmet $look: no $side"
        done
        # The shared look's logo lies outside the data folder: the render keeps a copy of it.
        [ "$look" = default ] || [ -s "$work/first/$member/$piece-$look/data/helmet/logo1.png" ] ||
          fail "$member helmet look: no logo copy"
      fi
    done
  done
  grep -qE "^$member member saved 0 saved.kav$" "$table" || fail "$member: the member profile is not saved"
  grep -q '^\[Name, Position and Rank\]' "$work/first/$member/saved/saved.kav" ||
    fail "$member: the saved member profile holds no member"
done
rows=$(wc -l <"$table")
expected_rows=$(($(echo "$members" | wc -w) * 9))
[ "$rows" = "$expected_rows" ] || fail "table.txt has $rows rows, expected $expected_rows"

python3 "$tool" --compare "$work/first" "$work/second" >/dev/null ||
  fail "two runs of the same program differ"

# One byte changed in one scene must be seen.
cp -r "$work/second" "$work/changed"
sed -i '0,/texture/s/texture/texturE/' "$work/changed/grand-admiral/dress-default/data/dress.pov"
if python3 "$tool" --compare "$work/first" "$work/changed" >/dev/null; then
  fail "a changed scene passes as the same output"
fi

[ "$failures" = 0 ] && echo "same output: all checks passed"
[ "$failures" = 0 ]
