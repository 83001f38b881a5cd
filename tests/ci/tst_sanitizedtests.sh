#!/usr/bin/env bash
# Every test of the sanitizer build that runs a program of that build runs it through
# tests/support/run-sanitized, so that LeakSanitizer's tracer crash alone fails none of them.
# The listing of tests is read first from a fake build whose folders have a space and a German
# letter in their paths, as a checkout's may: there the one test that goes round the runner is
# found. Then, in the sanitizer build, from this build.
set -euo pipefail
source_dir=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ctest's listing in JSON keeps each word of a test's command whole, whatever its path holds (the
# plain listing escapes the spaces of the program's path). This reads from it each test's name
# and the program it starts, a tab between; a test whose program ctest did not find has none.
cat >"$work/programs.cmake" <<'CMAKE'
file(READ "${listing}" json)
string(JSON count LENGTH "${json}" tests)
set(lines "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${json}" tests ${i} name)
    string(JSON type TYPE "${json}" tests ${i} command)
    set(program "")
    if(type STREQUAL "ARRAY")
      string(JSON program GET "${json}" tests ${i} command 0)
    endif()
    string(APPEND lines "${name}\t${program}\n")
  endforeach()
endif()
file(WRITE "${programs}" "${lines}")
CMAKE

# Reads the tests of the build folder $2 made from the sources in $1, and sets `through` to how
# many of them run through the runner and `around` to a line for each that runs a program of the
# build without it.
read_listing() {
  local source=$1 build=$2 copy name program
  runner="$source/tests/support/run-sanitized"
  # ctest writes its log even when it only lists the tests, over the log of the suite that runs
  # this test: it lists them from a copy of the build's test files.
  copy=$(mktemp -d "$work/listing.XXXXXX")
  (cd "$build" && find . -name CTestTestfile.cmake -exec cp --parents {} "$copy" \;)
  (cd "$copy" && ctest --show-only=json-v1) >"$copy/tests.json"
  cmake -D "listing=$copy/tests.json" -D "programs=$copy/programs" -P "$work/programs.cmake"
  through=0 around=()
  while IFS=$'\t' read -r name program; do
    if [[ $program == "$runner" ]]; then
      through=$((through + 1))
    elif [[ $program == "$build/"* ]]; then
      around+=("$name runs a program of the build without the runner: $program")
    fi
  done <"$copy/programs"
}

failures=0
fake_source="$work/Quelle mit Ä" fake_build="$work/Bau für Tests"
mkdir -p "$fake_source/tests/support" "$fake_build/tests"
for program in "$fake_source/tests/support/run-sanitized" "$fake_build/tests/tst_through" \
  "$fake_build/tests/tst_around"; do
  printf '#!/bin/sh\n' >"$program"
  chmod +x "$program"
done
echo 'subdirs("tests")' >"$fake_build/CTestTestfile.cmake"
cat >"$fake_build/tests/CTestTestfile.cmake" <<FAKE
add_test(tst_through "$fake_source/tests/support/run-sanitized" "tst_through" "$fake_build/tests/tst_through")
add_test(tst_around "$fake_build/tests/tst_around")
add_test(tst_script "bash" "$fake_source/tests/ci/tst_script.sh" "$fake_source" "$fake_build")
FAKE
read_listing "$fake_source" "$fake_build"
if [ "$through" -ne 1 ] || [ "${#around[@]}" -ne 1 ] || [[ ${around[0]} != "tst_around "* ]]; then
  echo "FAIL: of the fake build at $fake_build, read $through tests through $runner (1 expected) and these going round it (tst_around expected):"
  printf '%s\n' "${around[@]}"
  failures=$((failures + 1))
fi

sanitized=$(sed -n 's/^KELV_SANITIZE:BOOL=//p' "$build/CMakeCache.txt")
case ${sanitized^^} in
  ON | 1 | TRUE | YES | Y)
    read_listing "$source_dir" "$build"
    for line in "${around[@]}"; do
      echo "FAIL: $line"
      failures=$((failures + 1))
    done
    # A listing read wrongly would find nothing to complain about.
    if [ "$through" -eq 0 ]; then
      echo "FAIL: none of the tests of $build runs through $runner"
      failures=$((failures + 1))
    elif [ "$failures" -eq 0 ]; then
      echo "PASS: the $through tests of the build's programs run through the runner"
    fi
    ;;
  *)
    echo "SKIP: only the sanitizer build runs its tests through the runner: its listing was checked on a fake"
    ;;
esac
[ "$failures" -eq 0 ]
