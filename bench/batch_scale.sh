#!/usr/bin/env bash
# VldBatch's own cost per job on a large batch, as the forecasting system runs it: the built executable
# in command-line mode on a copy of the demo whose upstream inflow has JOBS/2 classes (JOBS jobs with the
# two sea levels), with the demo simulator and replace call of tools/suite, storing every job's work
# directory. While it runs, the script samples the program's own processor time (its main thread, the
# simulators not counted: /proc/PID/schedstat), its bytes written (/proc/PID/io) and the number of jobs
# started (the simulator's counter file). The floor, starting the replace call and the simulator alone
# in the same folder, is measured after the run.
#   bench/batch_scale.sh [BUILD_DIR] [JOBS ...]   (a Release build with -DVLDBATCH_BENCH=ON)
# Per run it prints the own processor time and the elapsed time per job near job 100 and near the last
# job, their ratio, the floor, the diagnostics file's size and the bytes the program wrote.
set -euo pipefail
build="$(cd "${1:-build-bench}" && pwd)"
shift || true
job_counts=("${@:-500 2000 6000}")
read -r -a job_counts <<< "${job_counts[*]}"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
suite="$build/tools/suite"
work="$(mktemp -d "${TMPDIR:-/tmp}/vldbatch-scale-XXXXXX")"
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/demo_batch.sh"

# One sample: seconds since the start, jobs started, own processor nanoseconds, bytes written.
sample() {
    local pid=$1 jobs=0 cpu rest wchar=0 key value
    read -r jobs 2> /dev/null < "$project/runs.txt" || jobs=0
    read -r cpu rest 2> /dev/null < "/proc/$pid/schedstat" || return 1
    while read -r key value; do
        if [ "$key" = "wchar:" ]; then wchar=$value; fi
    done 2> /dev/null < "/proc/$pid/io" || return 1
    echo "${EPOCHREALTIME} ${jobs%$'\r'} $cpu $wchar"
}

# Own processor time and elapsed time per job between the samples nearest to two job numbers.
window() {
    awk -v from="$2" -v to="$3" '
        function near(target,   i, best) { best = 1
            for (i = 1; i <= n; i++) if ((j[i] - target) ^ 2 < (j[best] - target) ^ 2) best = i
            return best }
        { t[++n] = $1; j[n] = $2; c[n] = $3 }
        END { a = near(from); b = near(to); jobs = j[b] - j[a]
              if (jobs <= 0) { print "nan nan 0"; exit }
              printf "%.3f %.3f %d\n", (c[b] - c[a]) / 1e6 / jobs, (t[b] - t[a]) * 1e3 / jobs, jobs }' "$1"
}

printf 'machine: %s, %s CPUs, %s\n' "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)" \
    "$(nproc)" "$(uname -r)"
for jobs in "${job_counts[@]}"; do
    project="$work/demo-$jobs"
    cp -r "$source_dir/examples/demo" "$project"
    sed -i "s|@SUITE_DIR@|$suite|g" "$project/vldbatch.ini"
    sed -i "s|^SimulateCall=.*|& --count-file $project/runs.txt|" "$project/vldbatch.ini"
    make_batch "$jobs" > "$project/scale.xml"
    samples="$project/samples.txt"
    start=$EPOCHREALTIME
    (cd "$project" && exec "$build/vldbatch" vldbatch.ini /batch scale.xml /nodebug) &
    pid=$!
    last=""
    while kill -0 "$pid" 2> /dev/null; do
        line=$(sample "$pid") && { last=$line; echo "$line" >> "$samples"; }
        sleep 0.05
    done
    status=0
    wait "$pid" || status=$?
    elapsed=$(awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.1f", e - s }')

    # The floor: the replace call and the simulator started one after the other in the work directory
    # of the last job, 200 times.
    cmtwork="$project/DEMO.lit/cmtwork"
    floor_start=$EPOCHREALTIME
    (
        cd "$cmtwork"
        for _ in $(seq 200); do
            "$suite/replace_call" --return-file replace.rtn && "$suite/demo_simulator" --return-file simulate.rtn
        done
    )
    floor=$(awk -v s="$floor_start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.3f", (e - s) * 1e3 / 200 }')

    diag_size=$(stat -c %s "$project/diagnostics/vldbatch_diagnostics.xml")
    wchar=$(echo "$last" | awk '{ print $4 }')
    read -r early_cpu early_ms early_jobs <<< "$(window "$samples" 50 250)"
    read -r late_cpu late_ms late_jobs <<< "$(window "$samples" $((jobs - 200)) "$jobs")"
    echo "jobs $jobs: exit status $status, $elapsed s in all"
    printf '  own processor time per job: %s ms near job 100, %s ms near job %d (ratio %s)\n' \
        "$early_cpu" "$late_cpu" "$jobs" "$(awk -v a="$early_cpu" -v b="$late_cpu" 'BEGIN { printf "%.2f", b / a }')"
    printf '  elapsed per job: %s ms near job 100, %s ms near job %d; floor (replace call + simulator) %s ms\n' \
        "$early_ms" "$late_ms" "$jobs" "$floor"
    printf '  own cost above the floor: %s ms near job 100, %s ms near job %d (ratio %s)\n' \
        "$(awk -v e="$early_ms" -v f="$floor" 'BEGIN { printf "%.3f", e - f }')" \
        "$(awk -v e="$late_ms" -v f="$floor" 'BEGIN { printf "%.3f", e - f }')" "$jobs" \
        "$(awk -v e="$early_ms" -v l="$late_ms" -v f="$floor" 'BEGIN { printf "%.2f", (l - f) / (e - f) }')"
    printf '  diagnostics file %d bytes; all bytes the program wrote (stored work directories included): %s (%.1fx the diagnostics file)\n' \
        "$diag_size" "$wchar" "$(awk -v w="$wchar" -v d="$diag_size" 'BEGIN { print w / d }')"
    rm -rf "$project"
done
