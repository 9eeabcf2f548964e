#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs morvane
# with the given arguments. Without arguments it shows what Morvane does, on
# a copy of the demo files in data/demo (removed again at the end):
# - with a display, the main window opens with the demo files in its source
#   list and a sample profile loaded;
# - without one, a sample profile runs over the files on the command line,
#   first as a preview, then for real with a backup.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target morvane
morvane=$root/build/release/src/morvane

if (($# > 0)); then
  exec "$morvane" "$@"
fi

demo=$(mktemp -d "${TMPDIR:-/tmp}/morvane-demo.XXXXXX")
trap 'rm -rf "$demo"' EXIT
cp -R data/demo "$demo/files"
# Options, profiles and backups of the demo stay in the demo folder.
export MORVANE_DATA_DIR="$demo/data"

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  profile="$root/data/Languages/lngDe/Profiles/Wörter ersetzen aus CSV-Datei.LxProfile"
  echo
  echo "== The main window, with the demo files of $demo/files"
  echo "   and the sample profile \"$(basename "$profile" .LxProfile)\":"
  echo "   $morvane \"$profile\" $demo/files"
  echo "   (the demo folder is removed when the window closes)"
  "$morvane" "$profile" "$demo/files"
  exit
fi

profile="$root/data/Languages/lngEn/Profiles/Replace words from a CSV file.LxProfile"
echo
echo "== The demo files, copied to $demo/files:"
(cd "$demo/files" && find . -type f | sort)
echo
echo "== Preview of the sample profile \"$(basename "$profile" .LxProfile)\" (nothing is written):"
echo "   $morvane /profilefilename \"$profile\" $demo/files /preview"
echo
status=0
"$morvane" /profilefilename "$profile" "$demo/files" /preview || status=$?
if ((status != 1)); then
  echo "The preview found nothing to change (exit code $status)." >&2
  exit 1
fi
echo
echo "== The same run, writing the files after backing them up:"
"$morvane" /profilefilename "$profile" "$demo/files"
echo
echo "== The backups (restore one with: $morvane /restore NAME; this demo's"
echo "   data folder $demo/data is removed when the demo ends):"
"$morvane" /listbackups
