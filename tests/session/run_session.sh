#!/usr/bin/env bash
# Runs a session scenario against the real program on a virtual X display
# with the accessibility bus, as a user at a desktop would meet it:
#   run_session.sh PROGRAM SCENARIO.py
# Exits 77 (skipped) with the reason when the display server, the input
# tool or the accessibility bus is not installed.
set -euo pipefail
program=$1
scenario=$2
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "skipped: $1" >&2; exit 77; }
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xdotool >/dev/null || skip "xdotool is not installed"
command -v xdpyinfo >/dev/null || skip "xdpyinfo is not installed"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed"
[[ -x /usr/libexec/at-spi-bus-launcher ]] || skip "the accessibility bus (at-spi2-core) is not installed"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-session.XXXXXX")
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it: runs side by side (ctest -j)
# never share a screen.
Xvfb -displayfd 3 -screen 0 1280x900x24 -fbdir "$work" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "the virtual display did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "the virtual display did not start" >&2; exit 1; }

unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export MORVANE_DATA_DIR="$work/data" MORVANE_SESSION_WORK="$work" MORVANE_PROGRAM="$program"
export MORVANE_SESSION_SCREEN="$work/Xvfb_screen0" MORVANE_SESSION_XWD2PNG="$here/../../scripts/xwd2png.py"
# Where a failing scenario leaves its picture of the screen (outlives the run).
export MORVANE_SESSION_FAILURE_SHOT=${MORVANE_SESSION_FAILURE_SHOT:-${TMPDIR:-/tmp}/morvane-session-failure.png}
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
# Under X the system's D-Bus library keeps a buffer until the process ends,
# which the leak checker of a sanitizer build would report at every exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}"

dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  trap "kill $launcher 2>/dev/null || true" EXIT
  /usr/bin/python3 -u "$0"' "$scenario"
