#!/usr/bin/env bash
# Fuzzes one target with libFuzzer for a while:
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is one of the fuzz targets (profile, defaults, options, csv,
# encoding, regex, cmdline, restore). The targets are built with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in build/fuzz; clang is
# installed when it is missing. New inputs are collected in
# build/fuzz/corpus/TARGET, crashes in build/fuzz/crashes/TARGET; the seed
# corpus tests/fuzz/corpus/TARGET is only read. Add a crash to the seed corpus
# (and fix it) so that ./test.sh replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# < 2)); then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  echo "targets: $(ls tests/fuzz/corpus | tr '\n' ' ')" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
seeds=tests/fuzz/corpus/$target
if [[ ! -d $seeds ]]; then
  echo "unknown fuzz target: $target" >&2
  exit 2
fi

# clang and its runtime libraries (libFuzzer and the sanitizers).
if ! command -v clang++ >/dev/null ||
  ! echo 'int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - 2>/dev/null; then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    clang libclang-rt-dev
fi
scripts/install-deps.sh

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)" --target "fuzz_$target"

# Absolute: a target may change its current folder while it runs, and a
# crash is written from wherever that is.
corpus=$PWD/build/fuzz/corpus/$target
crashes=$PWD/build/fuzz/crashes/$target
mkdir -p "$corpus" "$crashes"
export MORVANE_ANSI_CODEPAGE=1252
# A single input that runs for more than 30 s counts as a hang (replacements
# that grow a text up to the engine's limit take seconds when instrumented).
exec "build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 \
  -rss_limit_mb=4096 -artifact_prefix="$crashes/" -print_final_stats=1 "$@" "$corpus" "$seeds"
