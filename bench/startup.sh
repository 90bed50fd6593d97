#!/bin/bash
# Start-up benchmark: the editor against an empty JUCE window of the same size.
#
#   bench/startup.sh [-n RUNS] [-s SETTLE_SECONDS] [BUILD_DIR]
#
# Starts the editor's release build and CorvaneEmptyWindow alternately on a
# private Xvfb display, RUNS times each (default 12), each with a fresh home
# folder. For each start it takes the time from launch until the window is
# viewable (polled with xdotool, the same way for both programs) and the
# resident memory once settled (VmRSS after SETTLE_SECONDS, default 1.5). After
# that, the editor is clicked through every page, Live mode and side-bar tab
# (xdotool) and its resident memory is taken again. Prints the medians and the
# ratios editor / empty window.
#
# Needs Xvfb, xdotool and xwininfo (x11-utils).
set -u

runs=12
settle=1.5
while getopts "n:s:" opt; do
    case $opt in
        n) runs=$OPTARG ;;
        s) settle=$OPTARG ;;
        *) echo "usage: $0 [-n RUNS] [-s SETTLE_SECONDS] [BUILD_DIR]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=${1:-build}

editor="$build/CorvaneEditor_artefacts/Release/Corvane Editor"
empty="$build/bench/CorvaneEmptyWindow_artefacts/Release/Corvane Empty Window"
editorTitle="Corvane Editor v1.03"
emptyTitle="Corvane Empty Window"

for tool in Xvfb xwininfo xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (packages xvfb, x11-utils, xdotool)" >&2; exit 1; }
done
for app in "$editor" "$empty"; do
    [ -x "$app" ] || { echo "not built: $app (build the Release configuration first)" >&2; exit 1; }
done

work=$(mktemp -d)
apid=""
xpid=""
cleanup() {
    [ -n "$apid" ] && kill "$apid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and reports it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

now() { date +%s%N; }
rssKiB() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

# The viewable window with exactly this title (the id), if there is one.
viewableWindow() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }

# Upper-left corner of the window's content on the root window.
origin() {
    xwininfo -id "$(viewableWindow "$1")" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'
}

# Every page, the four Live modes and every side-bar tab of the Program and
# Timbre pages (tabs that are hidden take no click).
clickThrough() {
    local x y
    read -r x y < <(origin "$editorTitle")
    click() { xdotool mousemove $((x + $1)) $((y + $2)) click 1; sleep 0.15; }
    for ty in 128 191 254 317; do click 48 "$ty"; done        # Live modes
    click 398 39                                               # SONG
    click 502 39                                               # PROGRAM
    for k in $(seq 0 9); do click 68 $((192 + 52 * k)); done  # side bar
    click 606 39                                               # TIMBRE
    for k in $(seq 0 9); do click 68 $((192 + 52 * k)); done
    click 710 39                                               # SYSTEM
    click 294 39                                               # LIVE
    sleep "$settle"
}

# run APP TITLE [all]: prints "milliseconds rss-KiB [rss-KiB after all pages]".
run() {
    local app=$1 title=$2 all=${3:-} home start end viewable=0 rss after=""
    home=$(mktemp -d -p "$work")
    start=$(now)
    HOME="$home" "$app" >"$home/log" 2>&1 &
    apid=$!
    for _ in $(seq 1 4000); do
        if [ -n "$(viewableWindow "$title")" ]; then viewable=1; break; fi
        kill -0 "$apid" 2>/dev/null || break
    done
    end=$(now)
    if [ "$viewable" != 1 ]; then
        echo "no viewable window \"$title\" from $app" >&2
        tail -5 "$home/log" >&2
        exit 1
    fi
    sleep "$settle"
    rss=$(rssKiB "$apid")
    if [ -n "$all" ]; then
        clickThrough
        after=$(rssKiB "$apid")
    fi
    kill "$apid" 2>/dev/null
    wait "$apid" 2>/dev/null
    apid=""
    echo "$(( (end - start) / 1000000 )) $rss $after"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/editor"
: >"$work/empty"
for i in $(seq 1 "$runs"); do
    run "$editor" "$editorTitle" all >>"$work/editor" || exit 1
    run "$empty" "$emptyTitle" >>"$work/empty" || exit 1
    printf "run %d/%d: editor %s  empty %s\n" "$i" "$runs" "$(tail -1 "$work/editor")" "$(tail -1 "$work/empty")" >&2
done

edTime=$(cut -d' ' -f1 "$work/editor" | median)
emTime=$(cut -d' ' -f1 "$work/empty" | median)
edRss=$(cut -d' ' -f2 "$work/editor" | median)
emRss=$(cut -d' ' -f2 "$work/empty" | median)
edAll=$(cut -d' ' -f3 "$work/editor" | median)

awk -v runs="$runs" -v et="$edTime" -v mt="$emTime" -v er="$edRss" -v mr="$emRss" -v ea="$edAll" 'BEGIN {
    printf "Start-up, median of %d runs each (time to a viewable window, resident memory once settled)\n", runs
    printf "  editor        %7.1f ms  %7.1f MiB   after every page: %.1f MiB\n", et, er / 1024, ea / 1024
    printf "  empty window  %7.1f ms  %7.1f MiB\n", mt, mr / 1024
    printf "  time ratio    %.2f  (target at most 1.5)\n", et / mt
    printf "  memory ratio  %.2f  (target at most 4)\n", er / mr
}'
