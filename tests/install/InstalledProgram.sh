#!/usr/bin/env bash
# The program as a desktop gets it: installed into a fresh prefix (never system-wide), every
# desktop file in place and valid, and the installed program started under xvfb-run from that
# prefix, keeping its book in the user's folder because the prefix cannot be written.
#   InstalledProgram.sh <build folder> <application id>
set -euo pipefail
build=$1
id=$2

work=$(mktemp -d)
cleanup() {
    [ -n "${program_pid:-}" ] && kill -KILL "$program_pid" 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# What the desktop reads.
for file in bin/poterima share/poterima/help/index.html \
            share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/poterima" ] || fail "bin/poterima is not executable"
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    file "$png" | grep -q "PNG image data, $size x $size" || fail "icon $size: $(file "$png")"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "AppStream metadata: $(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml")"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "Icon= is not the id"

# An isolated user: runtime, configuration and home folders of the test's own.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# The prefix stays writable, as /usr/bin is to root and a prefix of one's own is to its user:
# an installed program keeps the book in the user's folder all the same.

"$prefix/bin/poterima" --version | grep -q "0.61" || fail "--version"

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    holds_lock() { grep FLOCK /proc/locks | grep -q " $1 "; }
    "$0/bin/poterima" & pid=$!
    echo "$pid" > "$1/pid"
    for _ in $(seq 100); do holds_lock "$pid" && break; sleep 0.1; done
    holds_lock "$pid" || { echo "the installed program did not start" >&2; exit 1; }
    sleep 1
    kill -0 "$pid" || { echo "the installed program ended by itself" >&2; exit 1; }
    kill -TERM "$pid"
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then echo "SIGTERM did not end it" >&2; exit 1; fi
    wait "$pid" || true
' "$prefix" "$work" || fail "running the installed program"

book=$XDG_CONFIG_HOME/poterima/poterima.ini
[ -f "$book" ] || fail "no book in the user's folder: $(find "$work/home" | head)"
grep -q "nWarrant=0" "$book" || fail "the book: $(cat "$book")"
[ ! -e "$prefix/bin/poterima.ini" ] || fail "wrote beside the installed program"
echo "installed program: ok"
