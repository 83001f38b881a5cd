#!/usr/bin/env bash
# The count of skipped rows that .ci/run reports for a stage, read from a log as ctest writes it:
# tests finish in any order, one without totals (a crash) counts nothing, one run twice by the
# sanitizer build's runner counts its last run once, and a script test that skips (exit 77, which
# ctest's log records as passed) counts the rows it says it skipped.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/LastTest.log"

block() {
  printf '%s\n' "$1/4 Testing: $2" "$1/4 Test: $2" "Command: \"/build/tests/$2\"" "Output:" \
    "----------------------------------------------------------"
  printf '%s\n' "${@:3}"
  printf '%s\n' "<end of output>" "Test time =   1.00 sec" \
    "----------------------------------------------------------" "Test Passed." ""
}
{
  echo "Start testing: Dec 17 08:36 UTC"
  block 3 tst_editor "PASS   : TestEditor::opens()" \
    "Totals: 98 passed, 0 failed, 1 skipped, 0 blacklisted, 812ms" \
    "Tracer caught signal 11: addr=0x0 pc=0x7f0 sp=0x7e0" \
    "LeakSanitizer's tracer crashed at the end of the run, which says nothing about leaks: running the test once more" \
    "Totals: 98 passed, 0 failed, 1 skipped, 0 blacklisted, 790ms"
  block 1 tst_clientfolder "SKIP   : TestClientFolder::otherOwner() Needs root" \
    "Totals: 10 passed, 0 failed, 12 skipped, 0 blacklisted, 40ms"
  block 4 tst_crashes "Segmentation fault"
  block 2 tst_storageurl "PASS: encodes"
  block 5 tst_sanitizedtests "SKIP: only the sanitizer build runs its tests through the runner"
  block 2 tst_translations "Totals: 3 passed, 0 failed, 0 skipped, 0 blacklisted, 9ms"
  echo "End testing: Dec 17 08:40 UTC"
} >"$log"

counted=$("$1/.ci/skipped-rows" "$log")
if [ "$counted" != 14 ]; then
  echo "FAIL: counted $counted skipped rows, expected 14"
  exit 1
fi
echo "PASS: counted 14 skipped rows"
