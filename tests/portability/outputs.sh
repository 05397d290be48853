#!/usr/bin/env bash
# Writes what ambrel-cli says for a fixed list of seeded rolls, Test Rolls
# and odds into OUT, one file per command, so that two builds (another
# processor, another compiler, another vector unit) can be compared byte for
# byte.
#   outputs.sh OUT COMMAND...      COMMAND runs ambrel-cli, maybe through an emulator
set -euo pipefail
out=$1
shift
cli=("$@")
rm -rf "$out"
mkdir -p "$out"

sets=(
  "4d6 Keep 3" "d100 Hi96 Lo5 Dbls" "2(d6 + 1)" "3*d6" "4dF" "10d10 Keep 5 Hi10" "d20 + 5"
  "300d6" "200d10 Keep 50" "120*d3" "3d6 Hi6 Lo1" "20d6 - 40" "10d10 Keep 5 Hi10 Lo1" "6d100 Keep 2 Dbls"
)
for i in "${!sets[@]}"; do
  "${cli[@]}" add "$out/sets.amb" --notation "${sets[$i]}" --name "set $i"
done
# Many dice at once take the vector kernels and share the dice between cores.
"${cli[@]}" add "$out/many.amb" --notation "20000d6" --name "many"
"${cli[@]}" add "$out/many.amb" --notation "20000d6 Keep 10000" --name "many kept"
"${cli[@]}" add "$out/many.amb" --notation "20000d13" --name "many odd"
"${cli[@]}" add "$out/many.amb" --notation "7d999983" --name "wide"

run() {
  local name=$1
  shift
  "${cli[@]}" "$@" >"$out/$name.out" 2>"$out/$name.err" || echo "exit $?" >>"$out/$name.err"
}
run list list "$out/sets.amb" --json
run roll roll "$out/sets.amb" --seed 42
run roll-typed roll --notation "2000d6 Keep 1000" --times 2 --seed 3
run test-many test "$out/many.amb" --seed 7
run roll-wide roll "$out/many.amb" --set 3 --seed 11
# Rerolled dice are summed 64 throws at a time in the vector units.
run test-reroll-once test --notation "1000d6 Reroll 1-2 Once" --seed 8
run test-reroll-always test --notation "1000d1000 Reroll 1-10 Always Max 900" --seed 9
run test test "$out/sets.amb" --seed 2026
run odds odds "$out/sets.amb" --seed 5
run odds-json odds "$out/sets.amb" --json --seed 5
run odds-large odds --notation "1000d100" --json
run odds-keep-exploding odds --notation "1000d6 Keep 500 Hi6" --json
run odds-keep odds --notation "100d6 Keep 50" --json
