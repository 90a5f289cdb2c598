#pragma once
// A recorded play: readable text saying, frame by frame, which game buttons
// and keys are held, read whole before anything runs and fed to the real
// game loop through the harness.
//
//   # the first start: configure the keys, then the title
//   length 900          # frames in the play (frame 1 is the first one run)
//   check 60            # optional: a state check every 60 frames
//   120-135 right       # held from frame 120 to frame 135
//   136 decide          # held on frame 136 only
//   200-260 left b2     # several at once
//   300 Q               # a key by its name ("Left_Ctrl" for "Left Ctrl")
//
// Buttons: decide (game button 0), cancel (1), b2 (2), menu (3), also b0-b3,
// pressed through the key the game assigns to the button on that frame;
// up, down, left, right (the arrow keys); skip (the left Ctrl key). Any other
// word is a keyboard key's name, in any letter case. Lines run in order of
// their first frame and may overlap.

#include <functional>
#include <string>
#include <vector>

class GameHarness;

struct PlayInput {
  int button = -1;  // a game button 0-3, or -1 for a fixed key
  int key = 0;      // the key's DirectInput code when button is -1
  bool operator==(const PlayInput&) const = default;
};

struct PlayLine {
  int first = 0, last = 0;  // frames, both held
  std::vector<PlayInput> inputs;
  int lineNumber = 0;
};

struct Play {
  int length = 0;      // frames
  int checkEvery = 0;  // 0: no state checks
  std::vector<PlayLine> lines;
};

// Reads a play; false with "name:line: what is wrong" in *error, naming the
// first bad line: an unknown button or key, a range going backwards or
// starting before the line above, a frame outside 1..length, a missing or
// repeated length. A play that fails is left empty.
bool ParsePlay(const std::string& text, const std::string& name, Play* play, std::string* error);
bool LoadPlay(const std::string& path, Play* play, std::string* error);

// The inputs held on a frame.
std::vector<PlayInput> HeldOnFrame(const Play& play, int frame);

// Runs the play on the harness (started, at its first frame): before each
// frame the keys of that frame's inputs go down and the others up, then one
// frame runs. After every checkEvery frames, and after the last, check is
// called with the frame number; it returns false to stop the play there.
// Returns the frames run (fewer than the length when the program ended or a
// check stopped it).
int RunPlay(GameHarness& harness, const Play& play,
            const std::function<bool(int frame)>& check = nullptr);
