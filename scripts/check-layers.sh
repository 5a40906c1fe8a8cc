#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own. The layers, bottom up:
#   common <- platform <- core <- cli, gui
# and inside core: gamedata, img <- library <- install, intake.
# Usage: check-layers.sh [SOURCE_ROOT]   (default: the repository's src/)
set -euo pipefail
root="${1:-$(dirname "$0")/../src}"
cd "$root"

# What each place may include (first path component of the include, or core/<area>).
allowed() {
    case "$1" in
    common) echo "common" ;;
    platform) echo "common platform" ;;
    core/gamedata) echo "common platform core/gamedata" ;;
    core/img) echo "common platform core/img" ;;
    core/library) echo "common platform core/gamedata core/library" ;;
    core/install | core/intake) echo "common platform core/gamedata core/img core/library core/install core/intake" ;;
    core) echo "common platform core/gamedata core/img core/library core/install core/intake" ;;
    cli) echo "common platform core cli" ;;
    gui) echo "common platform core gui" ;;
    *) echo "" ;;
    esac
}

# The layer a path belongs to: core/<area> inside core, else its first component.
layer_of() {
    local p="$1"
    case "$p" in
    core/*/*) echo "${p%%/*}/$(echo "$p" | cut -d/ -f2)" ;;
    *) echo "${p%%/*}" ;;
    esac
}

bad=0
while IFS= read -r -d '' f; do
    f="${f#./}"
    own=$(layer_of "$f")
    ok=" $(allowed "$own") "
    while IFS= read -r inc; do
        target=$(layer_of "$inc")
        # "core" alone is allowed as a whole for cli and gui.
        if [[ "$ok" == *" $target "* ]]; then continue; fi
        if [[ "$target" == core/* && "$ok" == *" core "* ]]; then continue; fi
        echo "upward include: $f includes \"$inc\""
        bad=1
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f" | grep -E '^(common|platform|core|cli|gui)/' || true)
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if [ "$bad" -ne 0 ]; then
    echo "Layer check failed: every include must point down (common <- platform <- core <- cli, gui)." >&2
    exit 1
fi
echo "Layer check passed."
