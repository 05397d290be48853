#!/usr/bin/env bash
# The vector kernel files are compiled for their own unit (AVX2, AVX-512): a
# function they define as weak could be merged at link time with the plain
# build of it and carry their instructions into code every CPU runs. Fails
# when one defines any weak function.
#   kernels-share-no-code.sh OBJECT...
set -euo pipefail
status=0
for object in "$@"; do
  case $object in
    *DiceKernelsAvx*) ;;
    *) continue ;;
  esac
  shared=$(nm -C --defined-only "$object" | awk '$2 == "W" || $2 == "w"' || true)
  if [ -n "$shared" ]; then
    echo "$object defines weak functions:"
    echo "$shared"
    status=1
  fi
done
exit $status
