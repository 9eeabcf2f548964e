#!/usr/bin/env bash
# Runs the encodings benchmark, then times cat and iconv on the same files and
# prints the ratios. Usage: bench/compare_encodings.sh [path/to/morvane_bench]
#
# Our figures are CPU time per operation (Google Benchmark); the commands'
# are user + system time of the process, the median of five runs. Writing in
# morvane is a safe write (temporary file, fsync, rename), so the iconv
# comparison for writing includes a sync of the written file.
set -euo pipefail
cd "$(dirname "$0")/.."

bench=${1:-build/release/bench/morvane_bench}
dir=${MORVANE_BENCH_DIR:-/tmp/morvane-bench}
export MORVANE_BENCH_DIR=$dir
runs=5

"$bench" --benchmark_format=json --benchmark_min_time=1 >"$dir/bench.json"

ours() { # benchmark name -> CPU ms per iteration
    python3 -c '
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"] == sys.argv[2]:
        print("%.1f" % b["cpu_time"])' "$dir/bench.json" "$1"
}

cpu_ms() { # command... -> median user+sys ms of $runs runs
    local samples=()
    for ((i = 0; i < runs; i++)); do
        local TIMEFORMAT='%3U %3S'
        local t
        t=$({ time "$@" >/dev/null 2>&1; } 2>&1)
        samples+=("$(awk '{printf "%.1f", ($1 + $2) * 1000}' <<<"$t")")
    done
    printf '%s\n' "${samples[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

row() { # label, ours, cat, iconv
    printf '%-34s %10s %10s %10s %8s %8s\n' "$1" "$2" "$3" "$4" "$(ratio "$2" "$3")" "$(ratio "$2" "$4")"
}

printf '%-34s %10s %10s %10s %8s %8s\n' "operation (CPU ms)" morvane cat iconv "x cat" "x iconv"

read_row() { # label, benchmark index, file, iconv source encoding
    local file=$dir/$3
    row "$1" "$(ours "BM_ReadAndDecode/$2")" \
        "$(cpu_ms sh -c "cat '$file' >/dev/null")" \
        "$(cpu_ms sh -c "iconv -f $4 -t UTF-16LE '$file' >/dev/null")"
}
read_row "read+decode 40 MiB UTF-8" 0 big-utf8.txt UTF-8
read_row "read+decode 40 MiB UTF-16LE" 1 big-utf16le.txt UTF-16
read_row "read+decode 40 MiB 1252" 2 big-1252.txt CP1252

write_row() { # label, benchmark index, target encoding
    local out=$dir/iconv-out.txt
    row "$1" "$(ours "BM_EncodeAndWrite/$2")" \
        "$(cpu_ms sh -c "cat '$dir/big-utf16le.txt' >'$out' && sync '$out'")" \
        "$(cpu_ms sh -c "iconv -f UTF-16 -t $3 '$dir/big-utf16le.txt' >'$out' && sync '$out'")"
}
write_row "encode+write 40 MiB UTF-8" 0 UTF-8
write_row "encode+write 40 MiB UTF-16LE" 1 UTF-16LE
write_row "encode+write 40 MiB 1252" 2 CP1252

files=("$dir"/small/*.txt)
row "check 1,000 files of 40 KB" "$(ours BM_ParameterCheck)" \
    "$(cpu_ms sh -c "cat $dir/small/*.txt >/dev/null")" \
    "$(cpu_ms bash -c "cat $dir/small/*.txt | iconv -f UTF-8 -t UTF-16LE | iconv -f UTF-16LE -t UTF-8 | cmp -s - <(cat $dir/small/*.txt) || true")"
echo "(${#files[@]} small files; the check reads each file's facts, detects its code page and"
echo " decodes and re-encodes it; its cat/iconv columns read and round-trip the files once)"
