#!/usr/bin/env bash
# The same dice, Test Rolls and odds everywhere: runs the fixed list of
# outputs.sh with this machine's ambrel-cli, with it again on emulated x86-64
# CPUs without AVX-512 (AVX2 only, then no AVX at all), with the ARM build
# under qemu and with the Clang build, and compares every file byte for byte.
#   compare.sh WORKDIR X86_CLI AARCH64_CLI CLANG_CLI
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1 x86=$2 arm=$3 clang=$4
mkdir -p "$work"

# What this machine's own run takes: qemu has no AVX-512 to offer.
widest=plain
grep -qw avx2 /proc/cpuinfo && widest=AVX2
grep -qw avx512f /proc/cpuinfo && grep -qw avx512bw /proc/cpuinfo && widest=AVX-512
echo "this CPU's widest unit: $widest"
[ "$widest" = AVX-512 ] || echo "warning: no AVX-512 here, so its kernels are not compared"

bash "$here/outputs.sh" "$work/x86-64" "$x86"
bash "$here/outputs.sh" "$work/x86-64-avx2" qemu-x86_64 -cpu max "$x86"
bash "$here/outputs.sh" "$work/x86-64-plain" qemu-x86_64 -cpu qemu64 "$x86"
bash "$here/outputs.sh" "$work/aarch64" qemu-aarch64 -L /usr/aarch64-linux-gnu "$arm"
bash "$here/outputs.sh" "$work/clang" "$clang"

files=$(find "$work/x86-64" -type f | wc -l)
bytes=$(cat "$work/x86-64"/* | wc -c)
status=0
for other in x86-64-avx2 x86-64-plain aarch64 clang; do
  if diff -r "$work/x86-64" "$work/$other" >"$work/$other.diff"; then
    echo "$other: the same $files files ($bytes bytes) as x86-64 ($widest)"
  else
    echo "$other: differs from x86-64:"
    head -20 "$work/$other.diff"
    status=1
  fi
done
exit $status
