#!/usr/bin/env bash
# Fails when a function of Ambrel's sources runs past 80 lines, as Universal
# Ctags measures one (from its first line to its closing brace, lambdas
# included): a longer one is split by its parts.
#   function-length.sh FOLDER
set -euo pipefail
limit=80
long=$(ctags -R --languages=C++ --kinds-C++=f --fields=+ne -x --_xformat="%{end} %{line} %N %F" "$1" |
  awk -v limit="$limit" '$1 != "-" && $1 - $2 + 1 > limit { print $4 ": " $3 " has " $1 - $2 + 1 " lines" }')
if [ -n "$long" ]; then
  echo "Functions over $limit lines:"
  echo "$long"
  exit 1
fi
