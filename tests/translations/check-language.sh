#!/usr/bin/env bash
# The desktop program speaks the first of the user's languages it has a
# catalogue for (English among them), as the environment says, and Qt's
# own texts in the same language: its --help shows both.
#   check-language.sh AMBREL
set -uo pipefail
ambrel=$1
status=0
# ENVIRONMENT | a text of Ambrel's | a text of Qt's
cases=(
  "LANGUAGE=de LANG=fr_FR.UTF-8|ein Würfelprogramm|Zeigt Hilfe zu den Kommandozeilenoptionen an."
  "LC_ALL=fr_FR.UTF-8 LANG=de_DE.UTF-8|un lanceur de dés|Affiche l'aide"
  "LC_MESSAGES=fr_FR.UTF-8|un lanceur de dés|Affiche l'aide"
  "LANG=de_AT.UTF-8|ein Würfelprogramm|Zeigt Hilfe"
  "LANGUAGE=it:fr LANG=it_IT.UTF-8|un lanceur de dés|Affiche l'aide"
  "LANGUAGE=en:de LANG=de_DE.UTF-8|a dice roller|Displays help on commandline options."
  "LANG=it_IT.UTF-8|a dice roller|Displays help on commandline options."
  "LANG=C|a dice roller|Displays help on commandline options."
)
for each in "${cases[@]}"; do
  IFS='|' read -r environment ours qts <<<"$each"
  # shellcheck disable=SC2086
  help=$(env -i PATH=/usr/bin:/bin $environment "$ambrel" --help 2>&1)
  for expected in "$ours" "$qts"; do
    if ! grep -qF -- "$expected" <<<"$help"; then
      echo "$environment: --help lacks \"$expected\":"
      echo "$help"
      status=1
    fi
  done
done
exit $status
