#!/bin/bash
# Checks the bash completion of ambrel-cli on a few command lines.
# Usage: check-completion.sh PATH/TO/res/completion/ambrel-cli
# Exits 0 when every case completes as expected, 1 otherwise.

export LC_ALL=C
script=${1:?usage: check-completion.sh COMPLETION-SCRIPT}
script=$(realpath -- "$script") || exit 1
# shellcheck source=/dev/null
source "$script" || exit 1

folder=$(mktemp -d) || exit 1
trap 'rm -rf -- "$folder"' EXIT
cd "$folder" || exit 1
touch a.amb b.txt C.AMB
mkdir sub

# The command line up to the cursor | the expected words, sorted. A line
# ending in a space completes a new, empty word. Words are split at spaces,
# so "--mode = m" is what bash hands over for "--mode=m".
cases=(
    "ambrel-cli |--help --version add delete list odds roll test"
    "ambrel-cli odds f.amb --|--all-totals --at-least --json --notation --seed --set --vs"
    "ambrel-cli odds --vs --|--all-totals --at-least --json --notation --seed --set"
    "ambrel-cli odds --notation d6 --|--all-totals --at-least --json --notation --seed --set --vs"
    "ambrel-cli r|roll"
    "ambrel-cli add f.amb --|--constant --count --die --doubles --each-die --high --keep --low --mode --name --notation"
    "ambrel-cli add f.amb --name x --die d6 --|--constant --count --doubles --each-die --high --keep --low --mode --notation"
    "ambrel-cli list f.amb --|--json"
    "ambrel-cli roll f.amb --set 0 --|--csv --notation --seed --set --times"
    "ambrel-cli test --|--notation --seed --set"
    "ambrel-cli delete f.amb --|--set"
    "ambrel-cli add f.amb --die |d10 d100 d12 d2 d20 d4 d6 d8 dF"
    "ambrel-cli add f.amb --mode |add keep multiply"
    "ambrel-cli add f.amb --mode = m|multiply"
    "ambrel-cli add --die=d1|--die=d10 --die=d100 --die=d12"
    "ambrel-cli test f.amb --seed |"
    "ambrel-cli list |C.AMB a.amb sub"
    "ambrel-cli roll --seed 1 |C.AMB a.amb sub"
    "ambrel-cli add --name x --each-die |C.AMB a.amb sub"
    "ambrel-cli --version |"
)

# Its arguments sorted (byte order) and joined with spaces.
sorted()
{
    local -a words=("$@")
    local i j swap
    for ((i = 1; i < ${#words[@]}; i++)); do
        for ((j = i; j > 0; j--)); do
            [[ ${words[j - 1]} > ${words[j]} ]] || break
            swap=${words[j]} words[j]=${words[j - 1]} words[j - 1]=$swap
        done
    done
    echo "${words[*]}"
}

failed=0
for case in "${cases[@]}"; do
    line=${case%|*}
    want=${case##*|}
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _ambrel_cli 2>/dev/null
    got=$(sorted "${COMPREPLY[@]}")
    if [[ $got != "$want" ]]; then
        echo "FAIL: '$line' completes to '$got', expected '$want'"
        failed=1
    fi
done
((failed)) || echo "ok: ambrel-cli completes as expected"
exit "$failed"
