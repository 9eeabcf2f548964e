#!/usr/bin/env bash
# Starts the real program under Xvfb, in German and in English, brings each
# window up with real key presses and writes a PNG of it to
# build/screenshots/: main-de.png, options-de.png, about-de.png, ... ;
# then the shots of tests/ui/shots/ (panels in prepared states) go there too.
# PRESET=asan uses the sanitizer build instead of the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
preset=${PRESET:-release}
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target morvane >/dev/null
# The shots of prepared panels live with the tests, which the sanitizer
# build has.
cmake --preset asan >/dev/null
cmake --build --preset asan --target morvane_ui_shots >/dev/null
morvane=$root/build/$preset/src/morvane
# Under X the system's D-Bus library keeps a buffer until the process ends,
# which the leak checker of a sanitizer build would report at every exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
out=$root/build/screenshots
mkdir -p "$out"

work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-shots.XXXXXX")
xvfb_pid=
app_pid=
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
mkdir -p "$work/fb"
Xvfb ":$display" -screen 0 1280x860x24 -fbdir "$work/fb" -nolisten tcp &
xvfb_pid=$!
export DISPLAY=":$display"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Waits until a visible window whose name matches $1 exists; prints its id.
wait_for_window() {
  local id=
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) && [[ -n $id ]] && break
    sleep 0.1
  done
  [[ -n $id ]] || { echo "screenshots: no window \"$1\"" >&2; return 1; }
  echo "$id"
}

# Writes the window $1 to the PNG $2 (after the window had time to paint).
shoot() {
  local geometry x y w h
  sleep 0.7
  geometry=$(xdotool getwindowgeometry --shell "$1")
  x=$(sed -n 's/^X=//p' <<<"$geometry"); y=$(sed -n 's/^Y=//p' <<<"$geometry")
  w=$(sed -n 's/^WIDTH=//p' <<<"$geometry"); h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
  python3 scripts/xwd2png.py "$work/fb/Xvfb_screen0" "$2" "$x" "$y" "$w" "$h"
  echo "$2"
}

for language in de en; do
  data="$work/data-$language"
  mkdir -p "$data"
  cat >"$data/Options.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<Options><Info><Version>1</Version></Info><General><LanguageType>lng${language^}</LanguageType><LanguageChosen>True</LanguageChosen></General></Options>
XML
  cp -R data/demo "$work/files-$language"
  profile="data/Languages/lng${language^}/Profiles/Trim trailing blanks.LxProfile"
  [[ -e $profile ]] || profile=$(ls data/Languages/lng${language^}/Profiles/*.LxProfile | head -1)
  MORVANE_DATA_DIR="$data" "$morvane" "$root/$profile" "$work/files-$language" &
  app_pid=$!
  main=$(wait_for_window "Morvane")
  shoot "$main" "$out/main-$language.png"

  xdotool windowfocus --sync "$main" key ctrl+comma
  options=$(wait_for_window "Optionen|Options")
  shoot "$options" "$out/options-$language.png"
  xdotool key Escape
  sleep 0.3

  # The help menu: "Hilfe anzeigen" first, then the about box.
  xdotool windowfocus --sync "$main" key alt+h
  sleep 0.3
  xdotool key Down Return
  about=$(wait_for_window "Über|About")
  shoot "$about" "$out/about-$language.png"
  xdotool key Escape
  sleep 0.3

  xdotool windowfocus --sync "$main" key ctrl+q
  wait "$app_pid" || true
  app_pid=
done

# The panels and dialogs that need a prepared program: rendered off screen.
QT_QPA_PLATFORM=offscreen "$root/build/asan/tests/morvane_ui_shots" "$out"
