#!/usr/bin/env bash
# Shows the main window as a person sees it: starts the built program on a virtual X display in a fresh
# copy of examples/demo, opens demo.xml with Ctrl+O, runs it with Ctrl+R (answering the message boxes of
# the run with Enter) and captures the window after the load and after the run, at display scale 1 and 2;
# at scale 1 it also opens each editor window on the loaded demo and captures it.
# Prints the folder of the PNG files.
#
#   scripts/screenshot.sh                 builds the window into build-window/ first
#   scripts/screenshot.sh BUILD_FOLDER    brings that build (configured with the window) up to date
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup" screenshot
if [ $# -ge 1 ]; then
    build="$(cd "$1" && pwd)"
    cmake --build "$build" -j "$(nproc)" --target vldbatch suite_tools
else
    build="$root/build-window"
    "$root/scripts/build" "$build" -DVLDBATCH_GUI=ON -DBUILD_TESTING=OFF
fi
shots="$build/screenshots"
rm -rf "$shots"
mkdir -p "$shots"

server=""
app=""
stop() {
    [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    return 0
}
trap stop EXIT

# A display of its own, large enough for the window at scale 2, kept up between the two programs (no
# reset when the last client leaves); Xvfb names its number when it is ready.
number_file="$shots/.display"
Xvfb -displayfd 3 -screen 0 2400x1600x24 -nolisten tcp -noreset 3>"$number_file" 2>"$shots/xvfb.log" &
server=$!
for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
done
[ -s "$number_file" ] || { echo "Xvfb did not start, see $shots/xvfb.log" >&2; exit 1; }
DISPLAY=":$(cat "$number_file")"
export DISPLAY
rm -f "$number_file"

# The id of the first visible window whose title matches, waiting up to 30 seconds for it.
window_of() {
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "No window '$1' appeared; the program's output is in $shots" >&2
    return 1
}

count_of() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}

# Waits up to two minutes for the run to end: the "Simulations Running" notice (the second window with
# the main window's title) is gone and no message box of the run is open; each box is answered with Enter.
wait_for_run() {
    local box
    for _ in $(seq 1200); do
        box=$(xdotool search --onlyvisible --name "^VldBatch$" 2>/dev/null | head -n 1 || true)
        if [ -n "$box" ]; then
            xdotool windowfocus --sync "$box" key Return
        elif [ "$(count_of "^Veldo Advanced")" -le 1 ]; then
            return 0
        fi
        sleep 0.1
    done
    echo "The run did not end within two minutes" >&2
    return 1
}

capture() {
    sleep 0.5  # the last repaint
    import -window "$1" "$2"
}

# Opens a window with keys, captures it as name.png and closes it with Escape.
shoot_window() {
    local main=$1 title=$2 name=$3 id
    shift 3
    xdotool windowfocus --sync "$main" key --delay 100 "$@"
    id=$(window_of "$title")
    capture "$id" "$shots/$name.png"
    xdotool windowfocus --sync "$id" key Escape
    while [ "$(count_of "$title")" -gt 0 ]; do sleep 0.1; done
}

# Each editor window open on the loaded demo. The two "&Add" buttons share their key: the first press
# goes to the parameter sets' button, the second to the outputs'.
shoot_editors() {
    local main=$1 editor pick
    xdotool windowfocus --sync "$main" key --delay 100 alt+a space
    editor=$(window_of "^Definition of Parameter Set:$")
    xdotool windowfocus --sync "$editor" key alt+a
    pick=$(window_of "^Select input parameters$")
    xdotool windowfocus --sync "$pick" key ctrl+a
    capture "$pick" "$shots/editor-pick-list.png"
    xdotool windowfocus --sync "$pick" key Return
    while [ "$(count_of "^Select input parameters$")" -gt 0 ]; do sleep 0.1; done
    # The focus on the class grid, which shows the prompt of its input.
    xdotool windowfocus --sync "$editor" key --delay 50 shift+Tab shift+Tab Tab Tab Tab Tab Tab Tab Tab Tab
    capture "$editor" "$shots/editor-parameter-set.png"
    xdotool windowfocus --sync "$editor" key Escape
    while [ "$(count_of "^Definition of Parameter Set:$")" -gt 0 ]; do sleep 0.1; done
    shoot_window "$main" "^Output Definition$" editor-output alt+a alt+a space
    shoot_window "$main" "^Select Base Case$" editor-base-case alt+r
    shoot_window "$main" "^Batch Options$" editor-options alt+t o
    shoot_window "$main" "^About " editor-about alt+h a
}

shoot_at_scale() {
    local scale=$1 run="$build/screenshot-run" main
    rm -rf "$run"
    cp -r "$root/examples/demo" "$run"
    sed -i "s#@SUITE_DIR@#$build/tools/suite#g" "$run/vldbatch.ini"
    (cd "$run" && QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" exec "$build/vldbatch" vldbatch.ini) \
        >"$shots/vldbatch-scale$scale.log" 2>&1 &
    app=$!
    main=$(window_of "^Veldo Advanced")
    xdotool windowfocus --sync "$main" key ctrl+o
    xdotool windowfocus --sync "$(window_of "^Open$")"
    xdotool type --delay 5 "$run/demo.xml"
    xdotool key Return
    while [ "$(count_of "^Open$")" -gt 0 ]; do sleep 0.1; done
    capture "$main" "$shots/loaded-scale$scale.png"
    [ "$scale" = 1 ] && shoot_editors "$main"
    xdotool windowfocus --sync "$main" key ctrl+r
    wait_for_run
    capture "$main" "$shots/ran-scale$scale.png"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=""
}

shoot_at_scale 1
shoot_at_scale 2
echo "Screenshots of the main window (after loading demo.xml, after running it, at scale 1 and 2) and of"
echo "each editor window on the loaded demo:"
echo "  $shots"
for png in "$shots"/*.png; do echo "    $png"; done
