#!/usr/bin/env bash
# The real program in a real X window (Xvfb): it makes its titled 640x480
# window once and keeps it, a second copy is refused, Escape's question box
# answers as its keys say (right arrow and Enter, or Escape: No; Enter: Yes,
# which ends the program with exit code 0), and the frame rate holds at 60.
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
# Escape in the game's window, then the keys $@ in the question box that opens.
ask_and_answer() {
  local box
  xdotool windowfocus "$win" 2>/dev/null || true
  xdotool key Escape
  box=$(find_viewable_window "$quit_title") || fail "Escape showed no box titled '$quit_title'"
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

# Every window made or destroyed on the root, watched from before the game
# starts; the watch has begun once it sees a marker property set on the root.
xev -root -event substructure -event property >"$workdir/root.log" 2>&1 &
watch=$!
for _ in $(seq 50); do
  xprop -root -f _WINDOW_CHECK 8s -set _WINDOW_CHECK ready
  grep -q "(_WINDOW_CHECK)" "$workdir/root.log" && break
  sleep 0.1
done
grep -q "(_WINDOW_CHECK)" "$workdir/root.log" || fail "xev never started watching the root"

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
kill "$watch"
watch=""
made=$(awk '/^CreateNotify/ {n = 1; next}
  n { n = 0; if ($0 ~ /width 640, height 480/) { sub(/.*parent [^,]*, window /, ""); sub(/,.*/, ""); print } }' \
  "$workdir/root.log")
gone=$(awk '/^DestroyNotify/ {n = 1; next} n { n = 0; sub(/.*window /, ""); print }' "$workdir/root.log")
[ "$made" = "$win" ] || fail "640x480 windows made: $(tr '\n' ' ' <<<"$made") (the titled one is $win)"
if grep -qxF "$win" <<<"$gone"; then fail "the window $win was destroyed while the game ran"; fi
echo "window check: one 640x480 window made, never destroyed"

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
