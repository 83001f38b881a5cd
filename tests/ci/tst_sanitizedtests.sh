#!/usr/bin/env bash
# Every test of the sanitizer build that runs a program of that build runs it through
# tests/support/run-sanitized, so that LeakSanitizer's tracer crash alone fails none of them.
set -euo pipefail
source_dir=$1 build=$2
sanitized=$(sed -n 's/^KELV_SANITIZE:BOOL=//p' "$build/CMakeCache.txt")
case ${sanitized^^} in
  ON | 1 | TRUE | YES | Y) ;;
  *)
    echo "SKIP: only the sanitizer build runs its tests through the runner"
    exit 77
    ;;
esac
runner="$source_dir/tests/support/run-sanitized"
# ctest writes its log even when it only lists the tests, over the log of the suite that runs this
# test: it lists them from a copy of the build's test files.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && find . -name CTestTestfile.cmake -exec cp --parents {} "$work" \;)

failures=0 counted=0 through_runner=0 total='' command=''
while IFS= read -r line; do
  if [[ $line =~ ^[0-9]+:\ Test\ command:\ (.*)$ ]]; then
    command=${BASH_REMATCH[1]}
  elif [[ $line =~ ^\ *Test\ +#[0-9]+:\ (.*)$ ]]; then
    counted=$((counted + 1))
    if [[ $command == "$runner "* ]]; then
      through_runner=$((through_runner + 1))
    elif [[ $command == "$build/"* ]]; then
      echo "FAIL: ${BASH_REMATCH[1]} runs a program of the build without the runner: $command"
      failures=$((failures + 1))
    fi
  elif [[ $line =~ ^Total\ Tests:\ ([0-9]+)$ ]]; then
    total=${BASH_REMATCH[1]}
  fi
done < <(cd "$work" && ctest -N -V)
# A listing read wrongly would find nothing to complain about.
if [ "$counted" != "$total" ] || [ "$through_runner" -eq 0 ]; then
  echo "FAIL: read $counted of ${total:-no} tests of $build, $through_runner of them through $runner"
  failures=$((failures + 1))
fi
if [ "$failures" -eq 0 ]; then
  echo "PASS: the $through_runner tests of the build's programs run through the runner"
fi
[ "$failures" -eq 0 ]
