#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. The layers, bottom up:
#   common <- platform <- core <- cli, gui
# and inside core: gamedata, img <- library <- install, intake.
# Usage: check-layers.sh [SOURCE_ROOT]   (default: the repository's src/)
set -euo pipefail
root="${1:-$(dirname "$0")/../src}"
cd "$root"
find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 awk '
function layer(p,   a, n) {
    n = split(p, a, "/")
    if (a[1] == "core" && n >= 3) return "core/" a[2]
    return a[1]
}
BEGIN {
    core = "common platform core core/gamedata core/img core/library core/install core/intake"
    may["common"] = "common"
    may["platform"] = "common platform"
    may["core/gamedata"] = "common platform core/gamedata"
    may["core/img"] = "common platform core/img"
    may["core/library"] = "common platform core/gamedata core/library"
    may["core/install"] = core
    may["core/intake"] = core
    may["core"] = core
    may["cli"] = core " cli"
    may["gui"] = core " gui"
    bad = 0
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    inc = $0
    sub(/^[^"]*"/, "", inc)
    sub(/".*/, "", inc)
    if (inc !~ /^(common|platform|core|cli|gui)\//) next
    f = FILENAME
    sub(/^\.\//, "", f)
    own = layer(f)
    target = layer(inc)
    if (index(" " may[own] " ", " " target " ") == 0) {
        print "upward include: " f " includes \"" inc "\""
        bad = 1
    }
}
END { exit bad }
' || {
    echo "Layer check failed: every include must point down (common <- platform <- core <- cli, gui)." >&2
    exit 1
}
echo "Layer check passed."
