#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs morvane
# with the given arguments. Without arguments it shows what Morvane does: a
# sample profile runs over a copy of the demo files in data/demo, first as a
# preview, then for real with a backup.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target morvane
morvane=build/release/src/morvane

if (($# > 0)); then
  exec "$morvane" "$@"
fi

demo=$(mktemp -d "${TMPDIR:-/tmp}/morvane-demo.XXXXXX")
cp -R data/demo "$demo/files"
# Options, profiles and backups of the demo stay in the demo folder.
export MORVANE_DATA_DIR="$demo/data"
profile="data/Languages/lngEn/Profiles/Replace words from a CSV file.LxProfile"

echo
echo "== The demo files, copied to $demo/files:"
(cd "$demo/files" && find . -type f | sort)
echo
echo "== Preview of the sample profile \"$(basename "$profile" .LxProfile)\" (nothing is written):"
echo "   morvane /profilefilename \"$profile\" $demo/files /preview"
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
echo "== The backups (restore one with: MORVANE_DATA_DIR=$demo/data $morvane /restore NAME):"
"$morvane" /listbackups
