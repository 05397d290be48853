#!/usr/bin/env bash
# Fails when a translation catalogue is not complete and up to date: an entry
# left unfinished, an entry the code no longer has, or a text of the code the
# catalogue lacks. The catalogues are brought up to date in a temporary copy,
# which must come out as they are.
#   check-catalogues.sh LUPDATE ROOT
set -euo pipefail
export LUPDATE=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for catalogue in "$root"/res/translations/ambrel_*.ts; do
  name=$(basename "$catalogue")
  if grep -n -E 'type="(unfinished|obsolete|vanished)"' "$catalogue"; then
    echo "$name: the entries above are not finished, or no longer in the code" >&2
    status=1
  fi
  cp "$catalogue" "$work/$name"
  bash "$root/scripts/translations" "$work/$name"
  if ! diff -u "$catalogue" "$work/$name"; then
    echo "$name: not up to date with the code (above, what 'bash scripts/translations' changes)" >&2
    status=1
  fi
done
exit $status
