#!/usr/bin/env bash
# The real program read through the AT-SPI bus, as Orca reads it: a private D-Bus session, an
# X server with a window manager, the program started from a folder of its own (its book
# beside it, never the build's), and Tab from the name field must reach a field announced as
# "ワラント買値" and labelled by its label.
#   AtSpiTab.sh <program>
# Exit 77 (skipped) only when the AT-SPI bus cannot be reached.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

for tool in dbus-run-session dbus-send xvfb-run openbox xdotool /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps)"; exit 1; }
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null ||
    { echo "FAIL: python3-pyatspi is missing (scripts/install-deps)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/home" && mkdir -m 0700 "$work/runtime"
cp "$program" "$work/bin/poterima"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
# Qt talks to the bus only when a screen reader is said to run; this says so.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

# -a searches for a free display from a random one up: other checkouts run X servers too.
dbus-run-session -- xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" bash -c '
    # The session bus starts the AT-SPI bus on the first request; without it nothing can be read.
    if ! address=$(timeout 20 dbus-send --session --print-reply --dest=org.a11y.Bus \
            /org/a11y/bus org.a11y.Bus.GetAddress 2>&1); then
        echo "SKIP: the AT-SPI bus cannot start: $address"
        exit 77
    fi
    openbox >/dev/null 2>&1 & wm=$!
    "$1" >/dev/null 2>&1 & app=$!
    trap "kill $app $wm 2>/dev/null; wait $app $wm 2>/dev/null" EXIT
    /usr/bin/python3 "$2" "ぽてりま シミュレータ" "ワラント買値"
' atspi "$work/bin/poterima" "$here/atspi_tab.py"
