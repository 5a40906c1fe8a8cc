#!/usr/bin/env bash
# Runs one harness for a fixed number of inputs from its seed corpus made in code.
set -eu
H=$1
N=$2
D=$(mktemp -d /tmp/woz-fuzz-korpus.XXXXXX)
trap 'rm -rf "$D" /tmp/woz-fuzz-[0-9]*' EXIT
WOZ_ZASIEJ="$D" "$H"
"$H" -runs="$N" -seed=1 -max_len=16384 -rss_limit_mb=1024 -print_final_stats=1 "$D"
