#!/bin/bash
# Times Ambrel from exec to its first painted window beside a bare Qt Widgets
# window (BareWindow.cpp) and prints both medians, their ratio and the 1.25x
# target. Builds nothing.
#
#   bench/startup/measure.sh [AMBREL] [BARE]
#
# AMBREL  the desktop program (default: build/src/ambrel). It must quit by
#         itself once its window is shown when AMBREL_QUIT_WHEN_SHOWN is set.
# BARE    the yardstick built from BareWindow.cpp (default:
#         build/bench/startup/ambrel_bare_window), which always quits so.
#
# Environment:
#   RUNS=N             timed runs of each program (default 21, at least 10)
#   START=later|first  later (default): both run in one fresh HOME that has
#                      seen one untimed start, as on a user's machine; first:
#                      a new, empty HOME for every run, so Ambrel registers
#                      itself with the desktop each time
#   QT_QPA_PLATFORM    used as given; without it and without DISPLAY an Xvfb
#                      is started when installed, else offscreen is used
#   TARGET=R           the ratio to meet (default 1.25)
#
# The runs alternate between the two programs, so load from anything else on
# the machine falls on both alike. Exits 0 when the ratio of the medians is
# within TARGET, 1 when not, 2 when it cannot measure.

set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
ambrel=$(realpath -m "${1:-$root/build/src/ambrel}")
bare=$(realpath -m "${2:-$root/build/bench/startup/ambrel_bare_window}")
runs=${RUNS:-21}
start=${START:-later}
target=${TARGET:-1.25}

fail() { echo "measure.sh: $*" >&2; exit 2; }
[[ -x $ambrel ]] || fail "no program at $ambrel"
[[ -x $bare ]] || fail "no bare window at $bare (build BareWindow.cpp)"
((runs >= 10)) || fail "RUNS must be at least 10"
[[ $start == later || $start == first ]] || fail "START must be later or first"

work=$(mktemp -d /tmp/ambrel-startup.XXXXXX)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -z ${QT_QPA_PLATFORM:-} && -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    if command -v Xvfb >/dev/null; then
        for n in $(seq 90 120); do
            [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
            Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
            xvfb_pid=$!
            export DISPLAY=":$n"
            for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
            break
        done
    fi
    [[ -z ${DISPLAY:-} ]] && export QT_QPA_PLATFORM=offscreen
fi
backend=${QT_QPA_PLATFORM:-xcb (DISPLAY=${DISPLAY:-})}

# A home of its own, so that neither the user's settings nor files left by
# an earlier run decide what a start costs.
fresh_home() {
    local home
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -m 700 "$home/run"
    echo "HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/run"
}
shared_home=$(fresh_home)

# Runs one program with its own environment; prints the wall time in ms, or
# fails when it had to be stopped or did not exit cleanly.
time_one() {
    local program=$1 home t0 t1 status
    if [[ $start == first ]]; then home=$(fresh_home); else home=$shared_home; fi
    t0=$EPOCHREALTIME
    env $home AMBREL_QUIT_WHEN_SHOWN=1 timeout 20 "$program" >/dev/null 2>>"$work/stderr"
    status=$?
    t1=$EPOCHREALTIME
    ((status == 0)) || return 1
    echo "(${t1/./} - ${t0/./}) / 1000" | bc -l
}

# An untimed start of each: the first start's registration, and the shared
# libraries into the page cache.
for program in "$bare" "$ambrel"; do
    time_one "$program" >/dev/null || fail "$program did not quit by itself after its window was shown
(stderr: $(tail -3 "$work/stderr")); Ambrel quits so only with AMBREL_QUIT_WHEN_SHOWN"
done

: >"$work/bare.ms"
: >"$work/ambrel.ms"
for ((i = 0; i < runs; i++)); do
    time_one "$bare" >>"$work/bare.ms" || fail "the bare window failed on run $i"
    time_one "$ambrel" >>"$work/ambrel.ms" || fail "ambrel failed on run $i"
done

median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
least() { sort -n "$1" | head -1; }
bare_ms=$(median "$work/bare.ms")
ambrel_ms=$(median "$work/ambrel.ms")
ratio=$(echo "$ambrel_ms / $bare_ms" | bc -l)

printf 'start to shown window, %s start, %d runs each, on %s\n' "$start" "$runs" "$backend"
printf '  bare window  median %7.1f ms  (least %7.1f)\n' "$bare_ms" "$(least "$work/bare.ms")"
printf '  ambrel       median %7.1f ms  (least %7.1f)\n' "$ambrel_ms" "$(least "$work/ambrel.ms")"
printf '  ratio %.2fx, target %.2fx: ' "$ratio" "$target"
if (($(echo "$ratio <= $target" | bc -l))); then
    echo met
    exit 0
fi
echo missed
exit 1
