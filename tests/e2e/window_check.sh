#!/usr/bin/env bash
# The real program in a real X window (Xvfb): it makes its titled 640x480
# window once and keeps it, a second copy is refused, Escape's question box
# is made once too and answers as its keys say (right arrow and Enter, or
# Escape: No; Enter: Yes, which ends the program with exit code 0), and the
# frame rate holds at 60.
# Usage: window_check.sh path/to/marigold
set -eEuo pipefail
game=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
tests_e2e=$(dirname "$game")/../tests/tests_e2e

export DISPLAY=:$((90 + RANDOM % 100))
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
workdir=$(mktemp -d)
cleanup() {
  [ -n "${watch:-}" ] && kill "$watch" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$workdir"

fail() { echo "window check: $*" >&2; exit 1; }
# Any other command that fails names itself before set -e ends the script.
trap 'echo "window check: line $LINENO: \"$BASH_COMMAND\" failed" >&2' ERR
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# The id of the top-level window titled exactly $1, waiting up to 20 s.
find_window() {
  local id=""
  for _ in $(seq 200); do
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk '{print $1; exit}')
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Answers the message box titled $1 with Return (its default button).
press_return_in() {
  local id
  id=$(find_window "$1") || fail "no box titled '$1'"
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key Return
}
# The id of the mapped top-level window titled exactly $1, waiting up to
# 20 s; a window found before it shows may yet be replaced by another.
find_viewable_window() {
  local id=""
  for _ in $(seq 200); do
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\":" | awk '{print $1; exit}')
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
# Waits up to 20 s until no window is titled $1.
wait_gone() {
  for _ in $(seq 200); do
    xwininfo -root -tree 2>/dev/null | grep -qF "\"$1\":" || return 0
    sleep 0.1
  done
  return 1
}
quit_title="プログラムの終了"
# Escape in the game's window; $box becomes the question box that shows.
ask() {
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key Escape
  box=$(find_viewable_window "$quit_title") || fail "Escape showed no box titled '$quit_title'"
}
# The keys $@ in the question box.
answer() {
  xdotool windowfocus "$box" 2>/dev/null || true
  xdotool key "$@"
  wait_gone "$quit_title" || fail "keys '$*' left the question box open"
}
ask_and_answer() {
  ask
  answer "$@"
}
# Waits up to 20 s for process $1 to end and gives its exit code.
wait_for_exit() {
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && fail "process $1 did not end"
  wait "$1"
}

# Each copy runs from its own folder, as a player's would.
mkdir -p "$workdir/game"
cp "$game" "$workdir/game/"
# with the data set the build generated beside it
cp "$(dirname "$game")/data1.bin" "$workdir/game/"

# Watching the root: every window made or destroyed on it goes to the log $1.
# A marker property set on the root and seen in the log orders the watch
# against the program: what happened before the marker is in the log.
mark_watch() {
  for _ in $(seq 50); do
    xprop -root -f "$2" 8s -set "$2" set
    grep -q "($2)" "$1" && return 0
    sleep 0.1
  done
  return 1
}
start_watch() {
  xev -root -event substructure -event property >"$1" 2>&1 &
  watch=$!
  mark_watch "$1" _WINDOW_CHECK_START || fail "xev never started watching the root"
}
stop_watch() {
  kill "$watch"
  wait "$watch" 2>/dev/null || true
  watch=""
}
# The windows made in the log $1, one "id WIDTHxHEIGHT" a line, in order.
made_windows() {
  awk '/^CreateNotify/ {n = 1; next}
    n { n = 0; id = $0; sub(/.*parent [^,]*, window /, "", id); sub(/,.*/, "", id)
        size = $0; sub(/.*width /, "", size); sub(/, height /, "x", size); print id, size }' "$1"
}
# The windows destroyed in the log $1, one id a line, in order.
destroyed_windows() {
  awk '/^DestroyNotify/ {n = 1; next} n { n = 0; sub(/.*window /, ""); print }' "$1"
}

# Every window made or destroyed on the root from before the game starts.
start_watch "$workdir/root.log"

"$workdir/game/marigold" 2>"$workdir/first.err" &
pid=$!

title="ユルメラアン ～Marigold Vigil～ Ver.0.04"
win=$(find_viewable_window "$title") || fail "no window titled '$title' showed"
info=$(xdotool getwindowgeometry "$win" 2>&1) || fail "xdotool getwindowgeometry $win: $info"
geometry=$(sed -n 's/.*Geometry: //p' <<<"$info")
[ "$geometry" = "640x480" ] || fail "window is $geometry"
echo "window check: titled 640x480 window is up"

# A second copy shows its refusal and ends with 0; the first runs on.
"$workdir/game/marigold" 2>"$workdir/second.err" &
second=$!
press_return_in "ERROR"
code=0; wait_for_exit "$second" || code=$?
[ "$code" = 0 ] || fail "second copy ended with $code"
kill -0 "$pid" 2>/dev/null || fail "the first copy did not survive the second"
echo "window check: second copy refused, first undisturbed"

# Escape asks in the game's own box, Yes marked; the right arrow marks No and
# Enter takes it; Escape is No; the game runs on after both.
ask_and_answer Right Return
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "right arrow and Enter (No) ended the program"
echo "window check: Escape, right arrow, Enter answers No and the game runs on"
ask_and_answer Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Escape (No) ended the program"
echo "window check: Escape, Escape answers No and the game runs on"

# By now the game has drawn and answered keys: its renderer is long made.
# The watch saw one 640x480 window made, the titled one, and not destroyed.
stop_watch
made=$(made_windows "$workdir/root.log" | awk '$2 == "640x480" {print $1}')
gone=$(destroyed_windows "$workdir/root.log")
[ "$made" = "$win" ] || fail "640x480 windows made: $(tr '\n' ' ' <<<"$made") (the titled one is $win)"
if grep -qxF "$win" <<<"$gone"; then fail "the window $win was destroyed while the game ran"; fi
echo "window check: one 640x480 window made, never destroyed"

# The question box's window is made once as well: from Escape until the box
# shows, the one window made is the box, and nothing is destroyed.
start_watch "$workdir/box.log"
ask
mark_watch "$workdir/box.log" _WINDOW_CHECK_SHOWN || fail "the watch of the question box stalled"
stop_watch
info=$(xdotool getwindowgeometry "$box" 2>&1) || fail "xdotool getwindowgeometry $box: $info"
size=$(sed -n 's/.*Geometry: //p' <<<"$info")
made=$(made_windows "$workdir/box.log")
gone=$(destroyed_windows "$workdir/box.log")
if [ "$made" != "$box $size" ] || [ -n "$gone" ]; then
  fail "while the question box $box ($size) opened, windows made: $(paste -sd, <<<"$made");" \
    "destroyed: $(paste -sd, <<<"$gone")"
fi
echo "window check: the question box's $size window made once, none destroyed"

# Enter takes the marked Yes: the program ends with 0.
answer Return
code=0; wait_for_exit "$pid" || code=$?
pid=""
[ "$code" = 0 ] || fail "the program ended with $code"
echo "window check: Escape, Enter answers Yes and ends with 0"

# Inside the real program: the frame rate, the close button, key timing and
# the question box closed with the window.
if [ -x "$tests_e2e" ]; then
  "$tests_e2e" --gtest_brief=1
fi
echo "window check passed"
