#!/usr/bin/env bash
# make-template.sh CLI IN.sets OUT.amb: writes the ready document of a set
# list (a line per set: the name, a tab, the notation; # starts a comment)
# with ambrel-cli, as a user's `add` would.
set -euo pipefail
cli=$1 in=$2 out=$3
rm -f "$out.part"
while IFS=$'\t' read -r name notation; do
  case "$name" in '#'* | '') continue ;; esac
  "$cli" add "$out.part" --notation "$notation" --name "$name"
done <"$in"
mv "$out.part" "$out"
