#!/usr/bin/env bash
# Builds the program and runs the demo batch of examples/demo in command-line mode, as the forecasting
# system would, in a fresh copy of the demo; then shows where its diagnostics and results are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup"
build="$root/build"
"$root/scripts/build" "$build" -DVLDBATCH_GUI=OFF -DBUILD_TESTING=OFF
run="$build/demo-run"
rm -rf "$run"
cp -r "$root/examples/demo" "$run"
# The stand-in suite programs are found through the ini file; point it at this build.
sed -i "s#@SUITE_DIR@#$build/tools/suite#g" "$run/vldbatch.ini"
cd "$run"
"$build/vldbatch" vldbatch.ini /batch demo.xml || true
diagnostics="$run/diagnostics/vldbatch_diagnostics.xml"
echo
echo "Demo run folder:   $run"
echo "Diagnostics file:  $diagnostics"
if [ -f "$diagnostics" ]; then
    echo
    echo "Diagnostics (level: text):"
    sed -n 's/.*level="\([0-9]\)" description="\([^"]*\)".*/  \1: \2/p' "$diagnostics"
fi
if [ -f "$run/vldbatch_error.txt" ]; then
    echo
    echo "Fatal start errors:"
    cat "$run/vldbatch_error.txt"
fi
