#!/bin/sh
# Joins the parts of a text table (UTF-8) into one Windows-1252 file: jointable.sh OUT PART...
set -e
out=$1
shift
for part in "$@"; do
  cat "$part"
  [ -z "$(tail -c 1 "$part")" ] || printf '\r\n'
done | iconv -f UTF-8 -t CP1252 > "$out.tmp"
mv "$out.tmp" "$out"
