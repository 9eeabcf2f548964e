#!/usr/bin/env bash
# Times the jobs of one large file and of `/preview` against their peers and
# reports peak memory, side by side in one run (the whole batches are
# bench/compare.sh's):
#
#   bench/targets.sh [FOLDER] [RUNS]
#
# FOLDER  where the files go (default: a folder in /dev/shm; give a folder on
#         disk to time that)
# RUNS    timed runs per tool; the median counts (default 5)
#
# Rows:
#   large    one 39 MiB UTF-8 file, every "foo" replaced (morvane /nobackup
#            against sed -i); time and peak RSS
#   preview  `morvane /preview` of a 100,000-line file whose replace changes
#            1 % of the lines, against `diff -u` of the same two texts; a file
#            like source code, and one made only of the lines "", "{", "}"
#   memory   peak RSS of the small-many literal replace (bench/compare.sh's
#            corpus) against 4 × its largest file + 0.5 KB per file
# Every morvane result is compared with the peer's bytes before a figure is
# printed. Needs the release build.
set -euo pipefail
cd "$(dirname "$0")/.."

root=${1:-/dev/shm/morvane-targets}
runs=${2:-5}
morvane=$PWD/build/release/src/morvane
[[ -x $morvane ]] || { echo "build the release configuration first" >&2; exit 2; }
mkdir -p "$root"
bench/profiles.py "$root/profiles"
profile=$root/profiles/replace.LxProfile
data=$root/data

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Wall seconds and peak KB of a command, as "seconds kilobytes".
measure() {
  local start end
  start=$(date +%s.%N)
  # diff and morvane /preview end with 1 when the texts differ.
  /usr/bin/time -f %M -o "$root/rss" "$@" >"$root/stdout" 2>"$root/stderr" ||
    [[ $? -eq 1 && ($1 == diff || $2 == /preview) ]] ||
    { echo "failed: $*" >&2; cat "$root/stderr" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$(echo "$end - $start" | bc) $(tail -1 "$root/rss")"
}

# Median seconds and median peak KB over RUNS runs of SETUP then COMMAND.
timed() {
  local setup=$1
  shift
  local seconds=() kilobytes=() result
  for ((run = 0; run < runs; ++run)); do
    eval "$setup"
    result=$(measure "$@")
    seconds+=("${result% *}")
    kilobytes+=("${result#* }")
  done
  echo "$(printf '%s\n' "${seconds[@]}" | median) $(printf '%s\n' "${kilobytes[@]}" | median)"
}

row() { # name, morvane "s KB", peer name, peer "s KB"
  local ours=($2) theirs=($4)
  printf '%-34s %8.3f s %8.1f MB   %-8s %8.3f s %8.1f MB %7.2f\n' "$1" "${ours[0]}" \
    "$(echo "${ours[1]} / 1024" | bc -l)" "$3" "${theirs[0]}" \
    "$(echo "${theirs[1]} / 1024" | bc -l)" "$(echo "${ours[0]} / ${theirs[0]}" | bc -l)"
}

# The 39 MiB file: lines of words as in the corpora, about one "foo" in 400.
large=$root/large.txt
if [[ ! -f $large ]]; then
  python3 - "$large" <<'EOF'
import random, sys
sys.path.insert(0, "bench")
import importlib.util
spec = importlib.util.spec_from_file_location("corpus", "bench/corpus.py")
corpus = importlib.util.module_from_spec(spec)
spec.loader.exec_module(corpus)
rng = random.Random("morvane-targets-large")
open(sys.argv[1], "wb").write(corpus.make_text(rng, 39 * 1024 * 1024, False, False))
EOF
fi

# The /preview files: 100,000 lines, 1 % of them holding "foo" (which the
# profile replaces), so that 1 % of the lines change.
make_preview_file() { # kind, path
  python3 - "$1" "$2" <<'EOF'
import random, sys
kind, path = sys.argv[1], sys.argv[2]
rng = random.Random("morvane-targets-" + kind)
words = "alpha beta gamma delta river stone cloud forest window garden".split()
lines = []
for index in range(100_000):
    if kind == "repeated":
        line = rng.choice(["", "{", "}"])
    elif index % 8 == 0:
        line = ""
    else:
        line = "    " * rng.randrange(4) + " ".join(rng.choice(words) for _ in range(rng.randint(2, 9)))
    if rng.randrange(100) == 0:
        line += "foo"
    lines.append(line)
open(path, "w").write("\n".join(lines) + "\n")
EOF
}
for kind in source repeated; do
  [[ -f $root/preview-$kind.txt ]] || make_preview_file "$kind" "$root/preview-$kind.txt"
  sed 's/foo/barbaz/g' "$root/preview-$kind.txt" >"$root/preview-$kind.expected"
done

printf '%-34s %10s %11s   %-8s %10s %11s %7s\n' job morvane peak peer time peak ratio
export MORVANE_DATA_DIR=$data

work=$root/work.txt
sed 's/foo/barbaz/g' "$large" >"$root/large.expected"
ours=$(timed 'cp "$large" "$work"; rm -rf "$data"; sync' "$morvane" /profilefilename "$profile" "$work" /nobackup)
cmp -s "$work" "$root/large.expected" || { echo "morvane wrote other bytes than sed" >&2; exit 1; }
theirs=$(timed 'cp "$large" "$work"; sync' sed -i 's/foo/barbaz/g' "$work")
row "39 MiB file, literal replace" "$ours" sed "$theirs"
rm -f "$work"

for kind in source repeated; do
  file=$root/preview-$kind.txt
  # A warm-up run leaves the data folder as a user has it (options, language).
  measure "$morvane" /preview /profilefilename "$profile" "$file" >/dev/null
  ours=$(timed ':' "$morvane" /preview /profilefilename "$profile" "$file")
  # The hunks must take the file to what sed makes of it.
  patch -s -o "$root/patched" "$file" "$root/stdout"
  cmp -s "$root/patched" "$root/preview-$kind.expected" ||
    { echo "the /preview of $kind does not patch to sed's result" >&2; exit 1; }
  theirs=$(timed ':' diff -u "$file" "$root/preview-$kind.expected")
  row "/preview 100,000 lines ($kind)" "$ours" "diff -u" "$theirs"
done

pristine=/dev/shm/morvane-compare/small-many.pristine
if [[ -d $pristine ]]; then
  tree=$root/tree
  ours=$(timed 'rm -rf "$tree" "$data"; cp -a "$pristine" "$tree"; sync' "$morvane" /profilefilename "$profile" "$tree/" /nobackup)
  largest=$(find "$pristine" -type f -printf '%s\n' | sort -n | tail -1)
  count=$(find "$pristine" -type f | wc -l)
  target=$(echo "(4 * $largest + 512 * $count) / 1024" | bc)
  printf '%-34s %8.3f s %8.1f MB   target %.1f MB (4 × %d B + 0.5 KB × %d)\n' \
    "small-many peak memory" "${ours% *}" "$(echo "${ours#* } / 1024" | bc -l)" \
    "$(echo "$target / 1024" | bc -l)" "$largest" "$count"
  rm -rf "$tree"
else
  echo "small-many memory: run bench/compare.sh small-many first (it writes the corpus)" >&2
fi
