#!/bin/sh
# Runs a test on an Xvfb display of its own, with an AT-SPI bus in the D-Bus
# session the test is started in (by dbus-run-session), so that Qt's
# accessibility is active for it. Xvfb picks a free display itself.
numberfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberfile" 2>/dev/null &
server=$!
bus=
trap 'kill $server $bus 2>/dev/null; rm -f "$numberfile"' EXIT
tries=0
until [ -s "$numberfile" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 $server 2>/dev/null; then
        echo "Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=:$(head -n 1 "$numberfile")
export DISPLAY
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
"$@"
