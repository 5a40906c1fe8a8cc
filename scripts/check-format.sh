#!/usr/bin/env bash
# Fails when a C++ source file differs from what the repository's .clang-format makes of it.
# clang-format 14 (Debian 12's clang-format-14) is the pinned version: other versions format differently.
set -euo pipefail
cd "$(dirname "$0")/.."
CF=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$CF" ]; then
    echo "clang-format-14 is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests tools bench -type f \( -name '*.cpp' -o -name '*.h' \))
fi
bad=()
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    if ! "$CF" --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -ne 0 ]; then
    printf 'not formatted: %s\n' "${bad[@]}" >&2
    echo "Run: $CF -i FILE" >&2
    exit 1
fi
echo "Format check passed (${#files[@]} files)."
