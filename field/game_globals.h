#pragma once
// One reset of the game's globals, so that a test (or the harness that runs
// the whole program) starts from the state a fresh process has.

// The flag store (live and snapshot), the mode requests and the loop's
// redraw and quit requests, input and key assignments, the random sequence,
// the music, the chara entries and the heroine's last frame file, the
// world's pointers to the talk partner, the boss, the allies and the last
// step event, and the status display's banner and reward figures. The world object itself, when one exists, is
// its owner's: World, WorldMap, PlayerChara and the capture stay with it.
void ResetGameGlobals();
