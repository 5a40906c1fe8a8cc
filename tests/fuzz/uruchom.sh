#!/usr/bin/env bash
# Runs one harness for a fixed number of inputs from its seed corpus made in code. Each run has a
# folder of its own (the corpus, and TMPDIR for whatever the harness makes), removed by this run
# alone, so harnesses running side by side never touch each other's files.
set -euo pipefail
H=$1
N=$2
D=$(mktemp -d /tmp/woz-fuzz-praca.XXXXXX)
trap 'rm -rf "$D"' EXIT
mkdir "$D/korpus" "$D/tmp"
export TMPDIR="$D/tmp"
WOZ_ZASIEJ="$D/korpus" "$H"
"$H" -runs="$N" -seed=1 -max_len=16384 -rss_limit_mb=1024 -print_final_stats=1 "$D/korpus" 2>&1 | tee "$D/wynik"
# The instrumented core shows in the edge count (a harness seeing only its own code covers a few dozen).
echo "Krawędzie pokryte: $(grep -o 'cov: [0-9]*' "$D/wynik" | tail -1 | grep -o '[0-9]*' || echo 0)"
