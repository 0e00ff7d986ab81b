#!/usr/bin/env bash
# Makes a 1 GB result file (10,000 locations x 10 parameters x 2,600 steps), times reading one series
# and the whole file with the result-file library, and compares the whole-file read (into a block
# already in use) with `cat FILE > /dev/null` on the same file in the same run, both from the page
# cache; each side's best of five runs, as the machine may be shared. The file is deleted at the end.
#   bench/result_file_throughput.sh [BUILD_DIR]   (built with -DVLDBATCH_BENCH=ON)
set -euo pipefail
build="${1:-build-bench}"
folder="${TMPDIR:-/tmp}"
file="$folder/vldbatch-bench-$$.his"
csv="$folder/vldbatch-bench-$$.csv"
trap 'rm -f "$file" "${file%.his}.hia" "$csv"' EXIT

df -h "$folder"
free_bytes=$(df --output=avail -B1 "$folder" | tail -1)
if [ "$free_bytes" -lt $((2 * 1024 * 1024 * 1024)) ]; then
    echo "Less than 2 GB free in $folder: not making the 1 GB file." >&2
    exit 1
fi

"$build/bench/make_result_file" "$file" 10000 10 2600
size=$(stat -c %s "$file")
echo "File: $file, $size bytes"
cat "$file" > /dev/null  # both readers start from the page cache

cat_times=()
for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    cat "$file" > /dev/null
    end=$(date +%s.%N)
    cat_times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')")
done
best_cat=$(printf '%s\n' "${cat_times[@]}" | sort -g | head -1)

"$build/bench/result_file_bench" "$file" --benchmark_repetitions=5 --benchmark_display_aggregates_only=true \
    --benchmark_out="$csv" --benchmark_out_format=csv
read_rate=$(awk -F, '/^"GetAllData\/SameBlock\/real_time",/ && $6 > best { best = $6 } END { print best }' "$csv")

awk -v size="$size" -v cat="$best_cat" -v read="$read_rate" 'BEGIN {
    printf "cat FILE > /dev/null (best of 5): %.2f GB/s\n", size / cat / 1e9
    printf "GetAllData (best of 5):           %.2f GB/s\n", read / 1e9
    printf "GetAllData / cat:                 %.2f (goal: at least 0.5)\n", read / (size / cat)
}'
