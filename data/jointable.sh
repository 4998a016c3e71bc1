#!/bin/sh
# Joins the parts of a text table (UTF-8) into one Windows-1252 file with CRLF lines: jointable.sh OUT PART...
set -e
out=$1
shift
for part in "$@"; do
  # Every line ends in CRLF, whatever the part's own line ends are; the last line too.
  awk '{ sub(/\r$/, ""); printf "%s\r\n", $0 }' "$part"
done | iconv -f UTF-8 -t CP1252 > "$out.tmp"
mv "$out.tmp" "$out"
