#!/usr/bin/env bash
# Times whole-batch jobs through morvane and through sed, perl and sd (when
# installed) on the same corpus, checks that every tool wrote the same bytes,
# and prints a table of medians.
#
#   bench/compare.sh [KIND] [FOLDER] [RUNS]
#
# KIND    small-many (default: 20,000 files of about 4 KB) or large-few
#         (50 files of about 4 MB), see bench/corpus.py
# FOLDER  where the corpus and its working copies go (default: a folder in
#         /dev/shm, which is RAM-backed; give a folder on disk to time that)
# RUNS    timed runs per tool and job; the median counts (default 5)
#
# PROCS (environment) is the number of processes of the parallel peers
# (sed -PN, perl -PN; default 2): the cores the run may use, e.g.
# `taskset -c 0,1 bench/compare.sh` with PROCS=2, or PROCS=$(nproc) unpinned.
# JOBS (environment) limits the jobs timed, e.g. JOBS="replace regex"; all
# three by default.
#
# Each run starts from a pristine copy (the copy is not timed) and is timed
# until its writes are on the disk (a sync after each tool). morvane runs in
# command-line mode with one profile per job (bench/profiles.py), without a
# backup and once with its ZIP backup. Needs the release build
# (cmake --preset release && cmake --build --preset release --target morvane).
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-small-many}
procs=${PROCS:-2}
root=${2:-/dev/shm/morvane-compare}
runs=${3:-5}
morvane=$PWD/build/release/src/morvane
[[ -x $morvane ]] || { echo "build the release configuration first" >&2; exit 2; }

pristine=$root/$kind.pristine
work=$root/work
results=$root/results
data=$root/data
mkdir -p "$root" "$results"
if [[ ! -d $pristine ]]; then
  echo "writing the $kind corpus to $pristine ..." >&2
  bench/corpus.py "$kind" "$pristine.tmp" && mv "$pristine.tmp" "$pristine"
fi
bench/profiles.py "$root/profiles"
megabytes=$(du -sm --apparent-size "$pristine" | cut -f1)
# Files per parallel process: the corpus shared out evenly (large-few has 50).
count=$(find "$pristine" -type f | wc -l)
per=$(((count + procs - 1) / procs))
((per > 1000)) && per=1000

# Tools for one job: "name|command" with the tree as $work. The commands run
# through bash -c so that the find/xargs pipelines stay readable.
jobs_for() {
  local job=$1
  local profile=$root/profiles/$job.LxProfile
  local files="find \"\$work\" -type f -print0"
  echo "morvane|\"$morvane\" /profilefilename \"$profile\" \"\$work/\" /nobackup"
  echo "morvane+zip|\"$morvane\" /profilefilename \"$profile\" \"\$work/\""
  case $job in
  replace)
    echo "sed|$files | xargs -0 -n 1000 sed -i 's/foo/barbaz/g'"
    echo "sed -P$procs|$files | xargs -0 -P $procs -n $per sed -i 's/foo/barbaz/g'"
    echo "perl|$files | xargs -0 -n 1000 perl -pi -e 's/foo/barbaz/g'"
    echo "perl -P$procs|$files | xargs -0 -P $procs -n $per perl -pi -e 's/foo/barbaz/g'"
    command -v sd >/dev/null && echo "sd|$files | xargs -0 -n 1000 sd -F foo barbaz"
    ;;
  regex)
    echo "sed|$files | xargs -0 -n 1000 sed -i -E 's/fo+/barbaz/gI'"
    echo "sed -P$procs|$files | xargs -0 -P $procs -n $per sed -i -E 's/fo+/barbaz/gI'"
    echo "perl|$files | xargs -0 -n 1000 perl -pi -e 's/fo+/barbaz/gi'"
    echo "perl -P$procs|$files | xargs -0 -P $procs -n $per perl -pi -e 's/fo+/barbaz/gi'"
    command -v sd >/dev/null && echo "sd|$files | xargs -0 -n 1000 sd '(?i)fo+' barbaz"
    ;;
  deletelines)
    echo "sed|$files | xargs -0 -n 1000 sed -i '/obsolete/d'"
    echo "sed -P$procs|$files | xargs -0 -P $procs -n $per sed -i '/obsolete/d'"
    echo "perl|$files | xargs -0 -n 1000 perl -ni -e 'print unless /obsolete/'"
    echo "perl -P$procs|$files | xargs -0 -P $procs -n $per perl -ni -e 'print unless /obsolete/'"
    command -v sd >/dev/null && echo "sd|$files | xargs -0 -n 1000 sd '(?m)^.*obsolete.*\n' ''"
    ;;
  esac
  return 0
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-12s %-12s %10s %10s %8s\n' job tool "median s" "MB/s" "ratio"
for job in ${JOBS:-replace regex deletelines}; do
  declare -A seconds=()
  reference=""
  while IFS='|' read -r tool command; do
    times=()
    for ((run = 0; run < runs; ++run)); do
      rm -rf "$work" "$data" && cp -a "$pristine" "$work" && sync
      start=$(date +%s.%N)
      # Timed until the results are on the disk: morvane flushes every file
      # it writes, the others leave that to the system.
      MORVANE_DATA_DIR=$data work=$work bash -c "$command && sync" >/dev/null 2>"$results/stderr" || {
        echo "$tool failed on $job:" >&2; cat "$results/stderr" >&2; exit 1; }
      end=$(date +%s.%N)
      times+=("$(echo "$end - $start" | bc)")
    done
    seconds[$tool]=$(printf '%s\n' "${times[@]}" | median)
    # Every tool must leave the same bytes.
    sum=$(cd "$work" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)
    if [[ -z $reference ]]; then
      reference=$sum
    elif [[ $sum != "$reference" ]]; then
      echo "$tool wrote other bytes than morvane on $job" >&2
      exit 1
    fi
  done < <(jobs_for "$job")

  fastest=""
  for tool in "${!seconds[@]}"; do
    [[ $tool == morvane* ]] && continue
    if [[ -z $fastest ]] || (($(echo "${seconds[$tool]} < ${seconds[$fastest]}" | bc))); then
      fastest=$tool
    fi
  done
  for tool in morvane morvane+zip sed "sed -P$procs" perl "perl -P$procs" sd; do
    [[ -n ${seconds[$tool]:-} ]] || continue
    s=${seconds[$tool]}
    printf '%-12s %-12s %10.3f %10.1f %8.2f\n' "$job" "$tool" "$s" \
      "$(echo "$megabytes / $s" | bc -l)" "$(echo "$s / ${seconds[$fastest]}" | bc -l)"
  done
  unset seconds
done
echo "corpus: $kind, $megabytes MB in $(find "$pristine" -type f | wc -l) files, folder $root;" \
  "ratio = time / fastest of sed, sed -P$procs, perl, perl -P$procs, sd" >&2
