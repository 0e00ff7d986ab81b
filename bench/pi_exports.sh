#!/usr/bin/env bash
# Makes a 1 GB result file (5,000 locations x 5 parameters x 10,000 hourly steps) and runs the PI export
# benchmarks on it: a longitudinal profile of 200 points over its 10,000 times, and map stacks of 50,000
# and 500,000 events. The file is deleted at the end.
#   bench/pi_exports.sh [BUILD_DIR]   (built with -DVLDBATCH_BENCH=ON)
set -euo pipefail
build="${1:-build-bench}"
folder="${TMPDIR:-/tmp}"
file="$folder/vldbatch-profile-$$.his"
trap 'rm -f "$file" "${file%.his}.hia"' EXIT

free_bytes=$(df --output=avail -B1 "$folder" | tail -1)
if [ "$free_bytes" -lt $((2 * 1024 * 1024 * 1024)) ]; then
    echo "Less than 2 GB free in $folder: not making the 1 GB file." >&2
    exit 1
fi
"$build/bench/make_result_file" "$file" 5000 5 10000
echo "File: $file, $(stat -c %s "$file") bytes"
VLDBATCH_PROFILE_HIS="$file" "$build/bench/pi_exports_bench"
