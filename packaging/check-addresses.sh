#!/usr/bin/env bash
# Finds web addresses that lead nowhere a reader can go: a host of the example domains kept
# for documentation (example.org, example.com, example.net and their subdomains) or the
# reader's own machine (localhost, 127.0.0.1, [::1]). A package must not send a software
# centre, a browser or a reader of its documents there. Every text file under the paths
# given is read, compressed ones (.gz) unpacked first; files that are not text are left out.
# Usage: check-addresses.sh PATH...
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 PATH..." >&2; exit 2; }

# A web address: a scheme and "//", or a host starting with www., then an optional user
# part, then the host.
pattern='([a-z][a-z0-9+.-]*://([^/@[:space:]]*@)?|www\.)(([a-z0-9-]+\.)*example\.(org|com|net)|localhost|127\.0\.0\.1|\[::1\])([^a-z0-9.-]|$)'
found=0
while IFS= read -r -d '' file; do
  case $file in
    *.gz) text=$(gzip -dc "$file") || { echo "FAIL: $file does not unpack" >&2; found=1; continue; } ;;
    *) grep -Iq . "$file" || continue
       text=$(cat "$file") ;;
  esac
  if hits=$(grep -Eion "$pattern" <<<"$text"); then
    while IFS= read -r hit; do echo "FAIL: $file:$hit: a placeholder web address" >&2; done <<<"$hits"
    found=1
  fi
done < <(find "$@" -type f -print0)

[ "$found" = 0 ] && echo "no placeholder web address in $*"
exit "$found"
