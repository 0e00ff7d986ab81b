#!/usr/bin/env bash
# Wall time of a batch of CPU-bound jobs run one at a time and with --jobs N: the built executable in
# command-line mode on a copy of the demo with JOBS jobs, whose stand-in simulator uses MS milliseconds
# of processor time per job (--busy-ms). The load average and the number of cores are printed with the
# figures, since the ratio only means something on an otherwise idle machine.
#   bench/parallel_jobs.sh [BUILD_DIR] [JOBS] [MS] [N]   (defaults: build-bench 20 2000 2)
# A build without --jobs is measured one job at a time only.
set -euo pipefail
build="$(cd "${1:-build-bench}" && pwd)"
jobs=${2:-20}
busy_ms=${3:-2000}
workers=${4:-2}
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
suite="$build/tools/suite"
work="$(mktemp -d "${TMPDIR:-/tmp}/vldbatch-parallel-XXXXXX")"
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/demo_batch.sh"

# Runs the batch with the given options in a fresh copy; prints the wall time in seconds and the
# processor time per job of the program and every program it started (workers, replace calls,
# simulators): the stand-ins' share is the same whatever the options, so a difference is the program's own.
timed_run() {
    local project="$work/demo-$1"
    shift
    cp -r "$source_dir/examples/demo" "$project"
    sed -i "s|@SUITE_DIR@|$suite|g" "$project/vldbatch.ini"
    sed -i "s|^SimulateCall=.*|& --busy-ms $busy_ms|" "$project/vldbatch.ini"
    make_batch "$jobs" > "$project/parallel.xml"
    local status=0 wall user system TIMEFORMAT='%R %U %S'
    { time (cd "$project" && "$build/vldbatch" vldbatch.ini /batch parallel.xml /nodebug "$@"); } \
        2> "$work/times" || status=$?
    read -r wall user system < <(tail -n 1 "$work/times")
    awk -v w="$wall" -v u="$user" -v s="$system" -v n="$jobs" -v st="$status" \
        'BEGIN { printf "%.1f s, processor %.1f ms per job (exit status %d)", w, 1000 * (u + s) / n, st }'
    rm -rf "$project"
}

echo "machine: $(nproc) cores, load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
sequential=$(timed_run one)
echo "$jobs jobs of ${busy_ms} ms processor time, one at a time: $sequential"
if "$build/vldbatch" --help | grep -q -- '--jobs'; then
    parallel=$(timed_run many --jobs "$workers")
    echo "with --jobs $workers: $parallel (wall ratio $(awk -v p="${parallel%% *}" -v s="${sequential%% *}" 'BEGIN { printf "%.2f", p / s }'))"
else
    echo "with --jobs $workers: this build has no --jobs option"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
