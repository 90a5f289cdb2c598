#!/usr/bin/env bash
# The real program in a real X window (Xvfb): it opens its titled 640x480
# window, a second copy is refused, Escape's question box answers as its keys
# say (right arrow and Enter, or Escape: No; Enter: Yes, which ends the
# program with exit code 0), and the frame rate holds at 60.
# Usage: window_check.sh path/to/marigold
set -euo pipefail
game=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
tests_e2e=$(dirname "$game")/../tests/tests_e2e

export DISPLAY=:$((90 + RANDOM % 100))
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
workdir=$(mktemp -d)
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$workdir"

fail() { echo "window check: $*" >&2; exit 1; }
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
# Waits up to 20 s until window $1 is mapped.
wait_viewable() {
  for _ in $(seq 200); do
    xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable" && return 0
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
# Escape in the game's window, then the keys $@ in the question box that opens.
ask_and_answer() {
  local box
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key Escape
  box=$(find_window "$quit_title") || fail "Escape opened no box titled '$quit_title'"
  wait_viewable "$box" || fail "the question box never showed"
  xdotool windowfocus "$box" 2>/dev/null || true
  xdotool key "$@"
  wait_gone "$quit_title" || fail "keys '$*' left the question box open"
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
"$workdir/game/marigold" 2>"$workdir/first.err" &
pid=$!

title="ユルメラアン ～Marigold Vigil～ Ver.0.04"
win=$(find_window "$title") || fail "no window titled '$title' appeared"
geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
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

# Enter takes the marked Yes: the program ends with 0.
ask_and_answer Return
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
