#!/usr/bin/env bash
# What the sanitizer build's test runner (tests/support/run-sanitized) decides on the output of a
# test: a run that ends with LeakSanitizer's tracer crash alone, every row passed, runs once more,
# the second run decides, and the test is listed as run twice; a leak, a failed row, a run cut
# short or a clean run decides at once.
set -uo pipefail
runner="$1/tests/support/run-sanitized"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed='Totals: 98 passed, 0 failed, 1 skipped, 0 blacklisted, 812ms'
tracer='Tracer caught signal 11: addr=0x0 pc=0x7f0 sp=0x7e0
==4242==LeakSanitizer has encountered a fatal error.
==4242==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1'
leak='==4242==ERROR: LeakSanitizer: detected memory leaks
Direct leak of 16 byte(s) in 1 object(s) allocated from:
SUMMARY: AddressSanitizer: 16 byte(s) leaked in 1 allocation(s).'
failed='FAIL!  : TestEditor::saves() Compared values are not the same
Totals: 97 passed, 1 failed, 1 skipped, 0 blacklisted, 812ms'

# A fake test whose n-th run prints a line of its own and the n-th output of the case, which goes
# to standard error as the sanitizers' reports do, and ends with the n-th status. It keeps what it
# printed, to compare with what the runner shows.
fake="$work/fake"
cat >"$fake" <<'FAKE'
#!/usr/bin/env bash
count=$(($(cat "$FAKE_DIR/runs" 2>/dev/null || echo 0) + 1))
echo "$count" >"$FAKE_DIR/runs"
echo "Run $count of the fake test" | tee -a "$FAKE_DIR/printed"
tee -a "$FAKE_DIR/printed" <"$FAKE_DIR/output$count" >&2
exit "$(cat "$FAKE_DIR/status$count")"
FAKE
chmod +x "$fake"

failures=0
# check NAME EXPECTED_STATUS EXPECTED_RUNS OUTPUT1 STATUS1 [OUTPUT2 STATUS2]
# Each case runs with standard output a file, as from a shell, and a pipe, as ctest runs it:
# either way it shows all that the test printed, its runs one after the other, and the list of
# tests run twice names the test when it ran twice.
check() {
  local name=$1 expected_status=$2 expected_runs=$3 case="$work/$1" way dir status runs listed twice=
  shift 3
  if [ "$expected_runs" -eq 2 ]; then
    twice="tst_$name"
  fi
  mkdir "$case"
  local n=1
  while [ $# -gt 0 ]; do
    printf '%s\n' "$1" >"$case/output$n"
    echo "$2" >"$case/status$n"
    shift 2
    n=$((n + 1))
  done
  for way in file pipe; do
    dir="$case-$way"
    cp -r "$case" "$dir"
    status=0
    export FAKE_DIR="$dir" KELV_TESTS_RUN_TWICE="$dir/twice"
    if [ "$way" = file ]; then
      "$runner" "tst_$name" "$fake" >"$dir/shown" 2>"$dir/stderr" || status=$?
    else
      "$runner" "tst_$name" "$fake" 2>"$dir/stderr" | cat >"$dir/shown"
      status=${PIPESTATUS[0]}
    fi
    runs=$(cat "$dir/runs")
    listed=$(cat "$dir/twice" 2>/dev/null)
    if [ "$status" -ne "$expected_status" ] || [ "$runs" -ne "$expected_runs" ]; then
      echo "FAIL: $name ($way): status $status after $runs run(s), expected status $expected_status after $expected_runs"
      failures=$((failures + 1))
    elif ! diff <(grep -xF -f "$dir/printed" "$dir/shown") "$dir/printed" >"$dir/diff"; then
      echo "FAIL: $name ($way): what the test printed is not shown whole and in order; shown:"
      cat "$dir/shown"
      failures=$((failures + 1))
    elif [ "$listed" != "$twice" ]; then
      echo "FAIL: $name ($way): the tests run twice are listed as \"$listed\", expected \"$twice\""
      failures=$((failures + 1))
    else
      echo "PASS: $name ($way)"
    fi
  done
}

check passes 0 1 "$passed" 0
check failureIsNotRunAgain 1 1 "$failed" 1
check leakIsNotRunAgain 23 1 "$passed
$leak" 23
check leakBesideTracerCrashIsNotRunAgain 23 1 "$passed
$leak
$tracer" 23
check failureBesideTracerCrashIsNotRunAgain 1 1 "$failed
$tracer" 1 "$passed" 0
check tracerCrashBeforeTheTotalsIsNotRunAgain 1 1 "PASS   : TestEditor::opens()
$tracer" 1 "$passed" 0
check tracerCrashThenPass 0 2 "$passed
$tracer" 1 "$passed" 0
check tracerCrashThenLeak 23 2 "$passed
$tracer" 1 "$passed
$leak" 23
check tracerCrashTwice 1 2 "$passed
$tracer" 1 "$passed
$tracer" 1
check tracerMessageWithoutFatalErrorIsNotRunAgain 1 1 "$passed
Tracer caught signal 11: addr=0x0 pc=0x7f0 sp=0x7e0" 1

[ "$failures" -eq 0 ]
