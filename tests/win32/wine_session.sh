#!/bin/sh
# The Wine session the Windows tests run in: a fresh prefix under the build
# directory, a private X display (Xvfb) with the openbox window manager, and
# a sleeper program that keeps the prefix's wineserver up between tests.
#
#     wine_session.sh start        boot it (CTest's fixture set-up)
#     wine_session.sh run CMD...   run CMD on the session's display
#     wine_session.sh stop         end it (CTest's fixture clean-up)
#
# CTest sets the environment (TRELVO_WINE_SESSION_DIR, HOME, WINEPREFIX,
# WINEDEBUG, WINEDLLOVERRIDES, TZ, TRELVO_WINE, TRELVO_WINESERVER,
# TRELVO_SESSION_KEEPER); see tests/win32/CMakeLists.txt.
#
# Every background program gets /dev/null or a log file for its output: a
# pipe of CTest's left open in a program that lives on would make CTest wait
# for it.
set -eu

: "${TRELVO_WINE_SESSION_DIR:?set by CTest}"
state="$TRELVO_WINE_SESSION_DIR"
log="$state/session.log"

say() { printf '%s\n' "$*" >&2; }

# Ended: no such process, or a zombie its new parent has not reaped yet.
gone() {
    ! kill -0 "$1" 2>/dev/null || [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)" = Z ]
}

alive() { [ -s "$state/$1.pid" ] && kill -0 "$(cat "$state/$1.pid")" 2>/dev/null; }

# Polls `$@` every 0.1 s for up to $deadline seconds.
wait_until() {
    deadline=$1
    shift
    tries=$((deadline * 10))
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

window_manager_running() {
    DISPLAY=":$(cat "$state/display")" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

display_known() { [ -s "$state/display" ]; }

# Stops the program whose PID is in $1.pid: TERM, then KILL after 5 s.
stop_program() {
    [ -s "$state/$1.pid" ] || return 0
    pid=$(cat "$state/$1.pid")
    if kill -TERM "$pid" 2>/dev/null; then
        wait_until 5 gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$state/$1.pid"
}

start_xvfb() {
    rm -f "$state/display"
    # -displayfd: Xvfb picks a free display and writes its number when ready.
    # -noreset: no reset when the last client leaves, which would turn away
    # a client (openbox, the keeper) connecting at that moment.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -dpi 96 -noreset \
        3>"$state/display" </dev/null >>"$log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    wait_until 20 display_known || { say "Xvfb did not start (see $log)"; return 1; }
}

openbox_settled() { window_manager_running || ! alive openbox; }

# openbox's own settings, less its Alt+Space: on Windows that key opens the
# window's own menu, which the program extends.
openbox_config() {
    sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$state/openbox-rc.xml"
    echo "$state/openbox-rc.xml"
}

start_openbox() {
    config=$(openbox_config)
    # openbox now and then exits at once when its display has only just come
    # up; start it again rather than wait for a manager that is gone.
    for attempt in 1 2 3; do
        DISPLAY=":$(cat "$state/display")" openbox --sm-disable --config-file "$config" </dev/null >>"$log" 2>&1 &
        echo $! >"$state/openbox.pid"
        if wait_until 20 openbox_settled && window_manager_running; then
            return 0
        fi
        say "openbox did not come up (attempt $attempt)"
        stop_program openbox
    done
    return 1
}

wine() { DISPLAY=":$(cat "$state/display")" "$TRELVO_WINE" "$@"; }

boot_prefix() {
    rm -rf "$WINEPREFIX" "$HOME"
    mkdir -p "$HOME"
    wine wineboot --init </dev/null >>"$log" 2>&1
    # Without it Wine draws "MS UI Gothic" with Liberation Sans, and every
    # Japanese character is a box, in the message box too.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v 'MS UI Gothic' /t REG_SZ /d IPAPGothic /f </dev/null >>"$log" 2>&1
    # 96 dots per inch, 100 %, unless the test asks for another scale.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "${TRELVO_WINE_DPI:-96}" /f \
        </dev/null >>"$log" 2>&1
    # The system colours the counter is drawn in, as Windows 10 has them by
    # default (Wine's own defaults differ): the default scheme of a Windows
    # user, which the screenshots and pixel checks expect.
    for colour in 'GradientActiveTitle=185 209 234' 'GradientInactiveTitle=215 228 242' \
        'TitleText=0 0 0' 'ButtonText=0 0 0'; do
        wine reg add 'HKCU\Control Panel\Colors' /v "${colour%%=*}" /t REG_SZ /d "${colour#*=}" /f \
            </dev/null >>"$log" 2>&1
    done
    # The wineserver read the colours while the prefix was made: the next
    # one reads them again.
    "$TRELVO_WINESERVER" -k >>"$log" 2>&1 || true
    timeout 10 "$TRELVO_WINESERVER" -w >>"$log" 2>&1 || true
}

start_keeper() {
    # Started directly, not through the wine function: a function run in the
    # background is a subshell that would keep this script's output open.
    DISPLAY=":$(cat "$state/display")" "$TRELVO_WINE" "$TRELVO_SESSION_KEEPER" </dev/null >/dev/null 2>&1 &
    echo $! >"$state/keeper.pid"
    # The keeper lives as long as the session; one that ended at once failed.
    sleep 0.5
    alive keeper || { say "the session keeper did not stay up"; return 1; }
}

stop_session() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        # Ends every Windows program of the prefix, the keeper and any
        # counter a failed test left behind, and the wineserver itself.
        "$TRELVO_WINESERVER" -k >>"$log" 2>&1 || true
        timeout 10 "$TRELVO_WINESERVER" -w >>"$log" 2>&1 || true
    fi
    stop_program keeper
    stop_program openbox
    stop_program xvfb
    rm -f "$state/display"
}

case "${1:-}" in
start)
    mkdir -p "$state"
    stop_session # whatever an interrupted run left behind
    : >"$log"
    start_xvfb
    start_openbox
    boot_prefix
    start_keeper
    say "Wine session up on :$(cat "$state/display"), prefix $WINEPREFIX"
    ;;
run)
    shift
    if ! alive xvfb || ! display_known; then
        say "the Wine session is not running (did wine_session_start pass?)"
        exit 1
    fi
    DISPLAY=":$(cat "$state/display")"
    export DISPLAY
    # A Wine program may start a process of Wine's own (a service, an RPC
    # server) that takes its standard output with it and lives until the
    # session stops; CTest would wait for that output to close, long after
    # the program ended. The program writes to a file instead, shown after.
    out="$state/run-$$.out"
    status=0
    "$@" >"$out" 2>&1 || status=$?
    cat "$out"
    rm -f "$out"
    exit "$status"
    ;;
stop)
    mkdir -p "$state"
    stop_session
    rm -rf "$WINEPREFIX"
    ;;
*)
    say "usage: $0 start|run COMMAND...|stop"
    exit 2
    ;;
esac
