#!/bin/sh
# Installs the built program into a fresh prefix whose bin is not on PATH, as
# ~/.local is not on many systems, and checks what a desktop finds there: a
# valid desktop entry that names the installed program, the icon at every
# usual size and as a scalable picture, a valid AppStream description, a
# stripped program, and a launch from the entry that brings up the window.
# Usage: tst_install.sh BUILD_DIR
set -eu

# On the display: launches the entry as a menu does and waits for the main
# window, then ends the program through the X server.
if [ "$1" = --launch ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    env -u QT_QPA_PLATFORM PATH=/usr/bin:/bin gio launch "$2" >/dev/null 2>&1
    for _ in $(seq 1 300); do
        window=$(xwininfo -root -tree | grep '"Kelm War Tabellentool"' | awk '{print $1}')
        if [ -n "$window" ]; then
            xkill -id "$window" >/dev/null
            exit 0
        fi
        sleep 0.1
    done
    exit 1
fi

build=$1
prefix=$(mktemp -d)
display_log=$(mktemp)
trap 'rm -rf "$prefix" "$display_log"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

entry=$prefix/share/applications/kelm_ttool.desktop
program=$prefix/bin/kelm_ttool
[ -f "$entry" ] || fail "no desktop entry installed"
desktop-file-validate "$entry" >"$display_log" 2>&1 || { cat "$display_log"; fail "desktop entry invalid"; }
if grep -E '(error|warning|hint):' "$display_log"; then fail "desktop entry has remarks"; fi
grep -qx "Exec=\"$program\"" "$entry" || fail "Exec does not name $program: $(grep ^Exec= "$entry")"
grep -qx "TryExec=$program" "$entry" || fail "TryExec does not name $program"
grep -qx 'Name=Kelm War Tabellentool' "$entry" || fail "wrong Name"
grep -qx 'Icon=kelm_ttool' "$entry" || fail "wrong Icon"

for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/kelm_ttool.png
    [ -f "$icon" ] || fail "no icon of $size pixels"
    # The width and height in the PNG header.
    dimensions=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')
    expected=$(printf ' 0 0 %d %d 0 0 %d %d' $((size / 256)) $((size % 256)) $((size / 256)) $((size % 256)))
    [ "$dimensions" = "$expected" ] || fail "icon of $size pixels is$dimensions"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/kelm_ttool.svg" || fail "no scalable icon"

metainfo=$prefix/share/metainfo/de.kelm.ttool.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "metainfo invalid"
grep -q '<summary>Stellt einen Clan-War der Spielliga als Tabelle dar</summary>' "$metainfo" \
    || fail "metainfo lacks the German summary"

if readelf -S "$program" | grep -qE '\.(symtab|debug_)'; then fail "the installed program is not stripped"; fi

# Started from the entry with a PATH that lacks the prefix's bin, on a
# display of its own, the program comes up with its main window.
xvfb-run -a "$0" --launch "$entry" || fail "the entry did not start the program"
echo "1 passed, 0 failed"
