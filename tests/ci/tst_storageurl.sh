#!/usr/bin/env bash
# The compiler cache .ci/run hands on lies in a folder whose path may have a space, a German
# letter or a character ccache reads as a separator: the URL .ci/storage-url gives for it lets
# the installed ccache store into that very folder, and a build with an empty cache of its own
# then takes what an earlier build stored there.
set -euo pipefail
if ! command -v ccache >/dev/null 2>&1; then
  echo "SKIP: ccache is not installed"
  exit 77
fi
# Only what this test sets reaches ccache, not the cache of the build that runs it.
for variable in $(compgen -e); do
  case $variable in CCACHE_*) unset "$variable" ;; esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
handed="$work/übergeben a|b%c"
mkdir "$handed" "$work/first" "$work/second"
url=$("$1/.ci/storage-url" "$handed")
echo 'int twice(int x) { return 2 * x; }' >"$work/source.c"

build() {
  CCACHE_DIR="$work/$1" CCACHE_REMOTE_STORAGE="$url" \
    ccache cc -c "$work/source.c" -o "$work/$1/source.o"
  CCACHE_DIR="$work/$1" ccache --print-stats | awk -v key="$2" '$1 == key { print $2 }'
}

failures=0
if [ "$(build first remote_storage_miss)" != 1 ]; then
  echo "FAIL: the first build did not ask the cache at $url"
  failures=$((failures + 1))
fi
if [ -z "$(find "$handed" -type f ! -name CACHEDIR.TAG)" ]; then
  echo "FAIL: nothing was stored in $handed through $url; the work folder holds:"
  ls -A "$work"
  failures=$((failures + 1))
fi
if [ "$(build second remote_storage_hit)" != 1 ]; then
  echo "FAIL: the second build did not take the first one's compile from $url"
  failures=$((failures + 1))
fi
if [ "$failures" -eq 0 ]; then
  echo "PASS: a build hands its compile on through $url"
fi
[ "$failures" -eq 0 ]
