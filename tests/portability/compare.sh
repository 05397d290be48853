#!/usr/bin/env bash
# The same dice, Test Rolls and odds everywhere: runs the fixed list of
# outputs.sh with this machine's ambrel-cli, with it again on emulated x86-64
# CPUs without AVX-512 (AVX2 only, then no AVX at all), and with the ARM
# build under qemu, and compares every file byte for byte.
#   compare.sh X86_CLI AARCH64_CLI WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
x86=$1 arm=$2 work=$3
mkdir -p "$work"

bash "$here/outputs.sh" "$work/x86-64" "$x86"
bash "$here/outputs.sh" "$work/x86-64-avx2" qemu-x86_64 -cpu max "$x86"
bash "$here/outputs.sh" "$work/x86-64-plain" qemu-x86_64 -cpu qemu64 "$x86"
bash "$here/outputs.sh" "$work/aarch64" qemu-aarch64 -L /usr/aarch64-linux-gnu "$arm"

files=$(find "$work/x86-64" -type f | wc -l)
bytes=$(cat "$work/x86-64"/* | wc -c)
status=0
for other in x86-64-avx2 x86-64-plain aarch64; do
  if diff -r "$work/x86-64" "$work/$other" >"$work/$other.diff"; then
    echo "$other: the same $files files ($bytes bytes) as x86-64"
  else
    echo "$other: differs from x86-64:"
    head -20 "$work/$other.diff"
    status=1
  fi
done
exit $status
