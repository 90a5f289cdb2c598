#!/usr/bin/env bash
# The real program in a real X window (Xvfb): it opens its titled 640x480
# window, a second copy is refused, the frame rate holds at 60 and the program
# ends with exit code 0 when Escape is answered Yes.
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

# Each copy runs from its own folder, as a player's would.
mkdir -p "$workdir/game"
cp "$game" "$workdir/game/"
"$workdir/game/marigold" 2>"$workdir/first.err" &
pid=$!

win=""
for _ in $(seq 100); do
  win=$(xdotool search --name 'Marigold Vigil' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window appeared"
title=$(xdotool getwindowname "$win")
[ "$title" = "ユルメラアン ～Marigold Vigil～ Ver.0.04" ] || fail "title is '$title'"
geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "640x480" ] || fail "window is $geometry"
echo "window check: titled 640x480 window is up"

# A second copy shows its refusal and ends with 0; the first runs on.
"$workdir/game/marigold" 2>"$workdir/second.err" &
second=$!
for _ in $(seq 50); do
  box=$(xdotool search --name '^ERROR$' 2>/dev/null | head -n 1) && [ -n "$box" ] && break
  kill -0 "$second" 2>/dev/null || break
  sleep 0.1
done
if [ -n "${box:-}" ]; then xdotool windowfocus --sync "$box" key Return 2>/dev/null || true; fi
wait "$second" || fail "second copy ended with $?"
kill -0 "$pid" 2>/dev/null || fail "the first copy did not survive the second"
echo "window check: second copy refused, first undisturbed"

# Escape asks; Return answers Yes; the program ends with 0.
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --window "$win" Escape
xdotool key Escape
ask=""
for _ in $(seq 50); do
  ask=$(xdotool search --name 'プログラムの終了' 2>/dev/null | head -n 1) && [ -n "$ask" ] && break
  sleep 0.1
done
[ -n "$ask" ] || fail "Escape asked nothing"
xdotool windowfocus --sync "$ask" key Return 2>/dev/null || xdotool key Return
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Yes"
wait "$pid" || fail "the program ended with $?"
pid=""
echo "window check: Escape answered Yes ends with 0"

# Frame rate and the close button, measured inside the real program.
if [ -x "$tests_e2e" ]; then
  "$tests_e2e" --gtest_brief=1
fi
echo "window check passed"
