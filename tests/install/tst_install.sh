#!/bin/sh
# Installs the built program, stripped, into a fresh prefix whose bin is not
# on PATH, as ~/.local is not on many systems, and checks what a desktop
# finds there: a valid desktop entry that names the installed program, the
# icon at every usual size and as a scalable picture, a valid AppStream
# description with a licence and the built version's release, the program
# and its browser module in the private library folder, both stripped, the
# module showing nothing but its entry, a launch from the entry that brings up
# the window, and a run of the program from the prefix moved elsewhere that
# finds its browser module.
# Usage: tst_install.sh BUILD_DIR
set -eu

# The id of the viewable main window on the display, if there is one.
main_window() {
    xwininfo -root -tree | grep '"Kelm War Tabellentool"' | awk '{print $1}' | head -n 1
}

# Waits up to 30 s for the main window.
wait_for_main_window() {
    for _ in $(seq 1 300); do
        window=$(main_window)
        [ -n "$window" ] && return 0
        sleep 0.1
    done
    return 1
}

# On the display: launches the entry as a menu does and waits for the main
# window, then ends the program through the X server.
if [ "$1" = --launch ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    env -u QT_QPA_PLATFORM PATH=/usr/bin:/bin gio launch "$2" >/dev/null 2>&1
    wait_for_main_window || exit 1
    xkill -id "$window" >/dev/null
    exit 0
fi

# On the display: starts the program and lets it load its browser module,
# which it does once its window is up, then ends it through the X server.
# What it printed until then goes to the file: nothing, unless the module
# failed.
if [ "$1" = --run ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    env -u QT_QPA_PLATFORM "$2" >"$XDG_RUNTIME_DIR/terminal" 2>&1 &
    program=$!
    wait_for_main_window || exit 1
    sleep 3
    kill -0 "$program" || exit 1
    cp "$XDG_RUNTIME_DIR/terminal" "$3"
    xkill -id "$window" >/dev/null
    wait "$program" || true
    exit 0
fi

build=$1
prefix=$(mktemp -d)
display_log=$(mktemp)
trap 'rm -rf "$prefix" "$display_log"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" --strip >/dev/null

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
grep -q '<project_license>' "$metainfo" || fail "metainfo names no licence"
# The release it describes is the version the build was configured with.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo describes no release $version"

module=$(ls "$prefix"/lib*/kelm_ttool/kelm_browser.so 2>/dev/null || true)
[ -n "$module" ] || fail "no browser module in the private library folder"
[ ! -e "$prefix/bin/kelm_browser.so" ] || fail "a browser module beside the program"
for file in "$program" "$module"; do
    if readelf -S "$file" | grep -qE '\.(symtab|debug_)'; then fail "$file is not stripped"; fi
done
# Besides the markers the linker puts into every library.
exported=$(nm -D --defined-only "$module" | awk '{ print $3 }' | grep -vxE '__bss_start|_edata|_end' | sort \
    | tr '\n' ' ')
[ "$exported" = "kelm_createEmbeddedBrowser kelm_embeddedBrowserVersion kelm_startEmbeddedBrowser " ] \
    || fail "the module exports more than its entry: $exported"

# Started from the entry with a PATH that lacks the prefix's bin, on a
# display of its own, the program comes up with its main window.
xvfb-run -a "$0" --launch "$entry" || fail "the entry did not start the program"

# Moved elsewhere as a whole, the tree still works: the program finds its
# module from its own folder.
moved=$(mktemp -d)
trap 'rm -rf "$prefix" "$display_log" "$moved"' EXIT
mv "$prefix" "$moved/verschoben"
xvfb-run -a "$0" --run "$moved/verschoben/bin/kelm_ttool" "$display_log" \
    || fail "the moved program did not come up"
[ ! -s "$display_log" ] || { cat "$display_log"; fail "the moved program did not start its browser view"; }
echo "1 passed, 0 failed"
