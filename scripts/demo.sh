#!/usr/bin/env bash
# Builds the program and runs the demo batch of examples/demo in command-line mode, as the forecasting
# system would, in a fresh copy of the demo; then shows where its diagnostics and results are, with a
# table of what each job produced.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup"
build="$root/build"
"$root/scripts/build" "$build" -DVLDBATCH_GUI=OFF -DBUILD_TESTING=OFF
# Runs a batch of the demo on a fresh copy of it in the given folder; prints the exit status.
run_batch() {
    rm -rf "$1"
    cp -r "$root/examples/demo" "$1"
    # The stand-in suite programs are found through the ini file; point it at this build.
    sed -i "s#@SUITE_DIR@#$build/tools/suite#g" "$1/vldbatch.ini"
    local status=0
    (cd "$1" && "$build/vldbatch" vldbatch.ini /batch "$2" >&2) || status=$?
    echo "$status"
}

run="$build/demo-run"
status=$(run_batch "$run" demo.xml)
cd "$run"
diagnostics="$run/diagnostics/vldbatch_diagnostics.xml"
results="$run/results"

# The value of a constant boundary (its "q_ dw 0" or "h_ wd 0" number) in a job's boundary.dat.
boundary_value() {
    sed -n "s/^FLBO id '$2' .* \(q_ dw\|h_ wd\) 0 \([^ ]*\) .*/\2/p" "$1/boundary.dat" 2>/dev/null
}

# The last value of every series of a PI time-series file, one line per series in file order.
last_values() {
    sed -n 's/.*<event .*value="\([^"]*\)".*/\1/p; s/.*<\/series>.*/END/p' "$1" 2>/dev/null |
        awk '/^END$/ { print last; next } { last = $0 }'
}

# The values of a result file with one location and one time step, one line per parameter (job). Layout:
# 160 bytes of title, the parameter and location counts, 20 bytes per parameter name, 24 per location,
# then the step's time and its float values.
his_values() {
    [ -f "$1" ] || return 0
    local parameters
    parameters=$(od -A n -t d4 -j 160 -N 4 "$1" | tr -d ' ')
    od -A n -t f4 -v -j $((160 + 8 + 20 * parameters + 24 + 4)) -N $((4 * parameters)) "$1" | tr -s ' ' '\n' |
        sed '/^$/d'
}

echo
echo "Exit status:       $status (0 success, 1 the run failed, 2 unusable command line, ini or batch)"
echo "Demo run folder:   $run"
echo "Diagnostics file:  $diagnostics"
echo "Results folder:    $results"
if [ -f "$diagnostics" ]; then
    echo
    echo "Diagnostics, errors to information (level: text):"
    sed -n 's/.*level="\([1-3]\)" description="\([^"]*\)".*/  \1: \2/p' "$diagnostics"
fi
if [ -f "$run/vldbatch_error.txt" ]; then
    echo
    echo "Fatal start errors:"
    cat "$run/vldbatch_error.txt"
fi

mapfile -t levels < <(last_values "$results/N2 level.xml")
mapfile -t peaks < <(his_values "$results/demo.his")
echo
echo "What each job produced (inputs as stored in the job's folder, outputs as saved):"
row() { printf '  %-4s %-12s %-15s %-22s %-24s %s\n' "$@"; }
row Job "Inflow B1" "Sea level B2" "Level at N2, at end" "Peak discharge at N5" "Stored in"
for folder in "$results"/Job*; do
    [ -d "$folder" ] || continue
    job=$((10#${folder##*/Job}))
    row "$job" "$(boundary_value "$folder" B1)" "$(boundary_value "$folder" B2)" "${levels[job - 1]:--}" \
        "${peaks[job - 1]:--}" "${folder#"$run"/}"
done

# The result viewers on the finished run, as the window's "Results in &SideView" on jobs 2, 3 and 5 and
# "Results in &Maps" on job 2 start them: the stand-in viewers log what they were given and show.
viewer_log="$run/viewer.log"
rm -f "$viewer_log"
viewer_status=0
(cd "$run" && VLDBATCH_VIEWER_LOG="$viewer_log" "$build/tools/view_results/view_results" vldbatch.ini demo.xml \
    --sideview 2-3,5 --map 2) || viewer_status=$?
echo
echo "Result viewers:    view_results --sideview 2-3,5 --map 2, exit status $viewer_status"
echo "  (merged file $results/tmpHis.his; highest level per point of each side-view path, per job)"
sed 's/\r$//; s/^/  /' "$viewer_log" 2>/dev/null || echo "  -"

# The meteo batch: rainfall as an event file or a PI forecast, evaporation as a PRN table or PI, the
# wind of two stations and the salinity of the river, in eight jobs on a fresh copy of the demo.
meteo_run="$build/demo-meteo-run"
meteo_status=$(run_batch "$meteo_run" meteo.xml)
meteo_results="$meteo_run/results_meteo"

# A value of the input log a job's simulation left: the key of a section ("[EVENT.#]").
log_value() {
    awk -v section="[$2]" -v key="$3" -F= '{ sub(/\r$/, "") } $0 == section { inside = 1; next }
        /^\[/ { inside = 0 } inside && $1 == key { print $2 }' "$1/inputlog.txt" 2>/dev/null
}

# Both outputs land in the file of the first: the levels of the jobs, then their salinities.
mapfile -t meteo_outputs < <(last_values "$meteo_results/N2 level.xml")
meteo_jobs=$((${#meteo_outputs[@]} / 2))
echo
echo "Meteo batch:       exit status $meteo_status, results in $meteo_results"
echo "What each meteo job took in (from its input log) and produced:"
meteo_row() { printf '  %-4s %-15s %-20s %-22s %s\n' "$@"; }
meteo_row Job "Rain total, mm" "Evaporation, mm/day" "Salinity at N2, mean" "Level at N2, highest"
for folder in "$meteo_results"/Job*; do
    [ -d "$folder" ] || continue
    job=$((10#${folder##*/Job}))
    meteo_row "$job" "$(log_value "$folder" EVENT.# Total)" "$(log_value "$folder" EVAPOR.# Mean)" \
        "${meteo_outputs[meteo_jobs + job - 1]:--}" "${meteo_outputs[job - 1]:--}"
done

# The structures batch: the crest schedule of the weir S1 (low or high) against the boundaries of the
# base case or of a forecast, both as PI files that rebuild boundary.dat, on a fresh copy of the demo.
structures_run="$build/demo-structures-run"
structures_status=$(run_batch "$structures_run" structures.xml)
structures_results="$structures_run/results_structures"

# The highest value of every series of a PI time-series file, one line per series in file order.
highest_values() {
    sed -n 's/.*<event .*value="\([^"]*\)".*/\1/p; s/.*<\/series>.*/END/p' "$1" 2>/dev/null |
        awk '/^END$/ { print high; high = ""; next } high == "" || $0 + 0 > high + 0 { high = $0 }'
}

mapfile -t junction < <(highest_values "$structures_results/N2 level.xml")
mapfile -t job_names < <(sed -n 's/.*<jobName>\(.*\)<\/jobName>.*/\1/p' "$structures_run/structures.xml")
echo
echo "Structures batch:  exit status $structures_status, results in $structures_results"
echo "What each job's weir did (crest from its input log) and the level upstream of it:"
structures_row() { printf '  %-4s %-34s %-20s %s\n' "$@"; }
structures_row Job "Crest schedule, boundaries" "Crest at noon, m" "Level at N2, highest"
for folder in "$structures_results"/Job*; do
    [ -d "$folder" ] || continue
    job=$((10#${folder##*/Job}))
    structures_row "$job" "${job_names[job - 1]:--}" "$(log_value "$folder" "Weir S1" CrestAtNoon)" "${junction[job - 1]:--}"
done

# The network batch: no edit, a temporary dam on the lower river, a dambreak at the junction. Each job
# starts from the network as prepared for the run; the jobs that change it save it through the map tool.
network_run="$build/demo-network-run"
network_status=$(run_batch "$network_run" demo_network.xml)
network_results="$network_run/results_network"
mapfile -t above_dam < <(highest_values "$network_results/N2 level.xml")
case_obi="$network_run/DEMO.lit/1/network.obi"
echo
echo "Network batch:     exit status $network_status, results in $network_results"
echo "  (map tool calls in $network_run/DEMO.lit/cmtwork/maptool.log: $(grep -c '' \
    "$network_run/DEMO.lit/cmtwork/maptool.log" 2>/dev/null || echo 0))"
network_row() { printf '  %-4s %-26s %s\n' "$@"; }
network_row Job "Level above the dam (N2)" "Ids added to network.obi"
for folder in "$network_results"/Job*; do
    [ -d "$folder" ] || continue
    job=$((10#${folder##*/Job}))
    added=$({ grep -vxF -f "$case_obi" "$folder/network.obi" 2>/dev/null || true; } |
        sed -n "s/^OBID id '\([^']*\)' ci '\([^']*\)'.*/\1 (\2)/p" | tr -d '\r' | paste -sd ' ' -)
    network_row "$job" "${above_dam[job - 1]:--}" "${added:--}"
done

# The PI exports the forecasting system takes after the run: the model's state, the floodplain's map
# stack and the river's longitudinal profile.
exports="$run/exports"
state_id=$(sed -n 's/.*<stateId>\(.*\)<\/stateId>.*/\1/p' "$exports/states.xml" 2>/dev/null || true)
map_events=$(grep -c '<event ' "$exports/maps/floodplain.xml" 2>/dev/null || true)
echo
echo "PI exports (in $exports):"
echo "  State file states.xml, stateId:     ${state_id:--}"
echo "  Map stack maps/floodplain.xml:      ${map_events:-0} map events"
echo "  Profile river_profile.xml, its last event:"
awk '/<event / { last = "" } /<event /, /<\/event>/ { last = last "    " $0 "\n" } END { printf "%s", last }' \
    "$exports/river_profile.xml" 2>/dev/null || echo "    -"

# The rainfall-runoff batch: the seepage class of the northern polder, the sugar factory's discharge and
# a dry or wet flow restart, with bound3b.tbl and OPENWATE.TBL rebuilt from PI files in every job.
rr_run="$build/demo-rr-run"
rm -rf "$rr_run"
cp -r "$root/examples/demo" "$rr_run"
sed -i "s#@SUITE_DIR@#$build/tools/suite#g" "$rr_run/vldbatch.ini"
rr_status=0
(cd "$rr_run" && "$build/vldbatch" vldbatch.ini /batch demo_rr.xml) || rr_status=$?
rr_results="$rr_run/results_rr"
mapfile -t rr_ends < <(last_values "$rr_results/N2 level.xml")
mapfile -t rr_starts < <(sed -n 's/.*<event .*value="\([^"]*\)".*/\1/p; s/.*<\/series>.*/END/p' \
    "$rr_results/N2 level.xml" 2>/dev/null | awk '/^END$/ { first = ""; next } first == "" { first = $0; print }')
echo
echo "Rainfall-runoff batch: exit status $rr_status, results in $rr_results"
rr_row() { printf '  %-4s %-14s %-10s %-20s %s\n' "$@"; }
rr_row Job "Seepage of U1" "Restart" "Level at N2, start" "Level at N2, end"
for folder in "$rr_results"/Job*; do
    [ -d "$folder" ] || continue
    job=$((10#${folder##*/Job}))
    seepage=$(sed -n "s/^UNPV  *id 'U1'.* sp '\([^']*\)'.*/\1/p" "$folder/unpaved.3b" 2>/dev/null || true)
    restart=$(sed -n 's/^RES_SELECTED=\(.*\)\r*$/\1/p' "$folder/settings.dat" 2>/dev/null | tr -d '\r' || true)
    rr_row "$job" "${seepage:--}" "${restart:--}" "${rr_starts[job - 1]:--}" "${rr_ends[job - 1]:--}"
done
