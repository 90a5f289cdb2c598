/*
 * Reads play text into a Play and feeds it frame by frame to a GameHarness. ParsePlay checks each
 * line as it comes, stops at the first bad one with its line number, and leaves the lines ordered
 * by first frame. HeldOnFrame relies on that order to gather the distinct inputs of one frame.
 * RunPlay turns those inputs into key codes, using the game's current key assignment for buttons.
 * It sends only the keys that changed, steps one frame and calls the check at its interval.
 */
#include "tests/support/play_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "app/key_assign.h"
#include "platform/dik.h"
#include "platform/dik_scancodes.h"
#include "tests/support/game_harness.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A button word, or a key by the name its keyboard gives it.
bool ParseInput(const std::string& word, PlayInput* input) {
  // Button words carry a game button with key 0; direction words and skip carry a fixed DIK code
  // with button -1. decide and b0 name the same input.
  static const struct {
    const char* name;
    PlayInput input;
  } kWords[] = {
      {"decide", {0, 0}},        {"cancel", {1, 0}},       {"b2", {2, 0}},
      {"menu", {3, 0}},          {"b0", {0, 0}},           {"b1", {1, 0}},
      {"b3", {3, 0}},            {"up", {-1, DIK_UP}},     {"down", {-1, DIK_DOWN}},
      {"left", {-1, DIK_LEFT}},  {"right", {-1, DIK_RIGHT}}, {"skip", {-1, DIK_LCONTROL}},
  };
  // Case is ignored: "DECIDE" matches decide.
  const std::string w = Lower(word);
  for (const auto& k : kWords) {
    if (w == k.name) {
      *input = k.input;
      return true;
    }
  }
  std::string spaced = w;
  // Underscores stand for spaces, so "left_ctrl" matches a key named "Left Ctrl"; codes with an
  // empty name are skipped, and the lowest matching code wins.
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  for (int dik = 1; dik < KitInternal::kDikCodes; ++dik) {
    const char* name = KitInternal::DikKeyName(dik);
    if (*name && Lower(name) == spaced) {
      *input = {-1, dik};
      return true;
    }
  }
  return false;
}

bool ParseInt(const std::string& s, int* out) {
  const char* end = s.data() + s.size();
  // The whole string must be a number: "12x" and "" fail, and a leading '+' is rejected while '-'
  // is accepted.
  auto [p, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && p == end;
}

}  // namespace

bool ParsePlay(const std::string& text, const std::string& name, Play* play, std::string* error) {
  *play = Play{};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool haveLength = false;
  // The error names the line being read, and the play is reset so no partial play is left.
  auto fail = [&](const std::string& what) {
    *error = name + ":" + std::to_string(number) + ": " + what;
    *play = Play{};
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    // Everything from '#' on is dropped, so a comment-only or blank line has no head and is
    // skipped.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string head;
    if (!(words >> head)) continue;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if (head == "length" || head == "check") {
      int value = 0;
      // length must be at least 1 and check at least 0. check may appear more than once and
      // anywhere, even before length; the last one wins.
      if (rest.size() != 1 || !ParseInt(rest[0], &value) || value < (head == "length" ? 1 : 0)) {
        return fail("'" + head + "' needs one number");
      }
      if (head == "check") {
        play->checkEvery = value;
        continue;
      }
      if (haveLength) return fail("a second length");
      play->length = value;
      haveLength = true;
      continue;
    }
    // Frame lines need the length, since their range is checked against it.
    if (!haveLength) return fail("the length must come before the first frame");
    PlayLine p;
    p.lineNumber = number;
    const size_t dash = head.find('-');
    // Without a dash, head is both first and last; "120-135" gives 120 and 135, and "-5" fails on
    // its empty first part.
    if (!ParseInt(head.substr(0, dash), &p.first) ||
        !ParseInt(dash == std::string::npos ? head : head.substr(dash + 1), &p.last)) {
      return fail("'" + head + "' is not a frame or a frame range");
    }
    if (p.last < p.first) return fail("the range " + head + " goes backwards");
    // Only first frames must not decrease; HeldOnFrame's early break depends on this.
    if (!play->lines.empty() && p.first < play->lines.back().first) {
      return fail("frame " + std::to_string(p.first) + " comes before the line above's " +
                  std::to_string(play->lines.back().first));
    }
    if (p.first < 1 || p.last > play->length) {
      return fail("frame " + std::to_string(p.first < 1 ? p.first : p.last) +
                  " is outside the play's 1-" + std::to_string(play->length));
    }
    if (rest.empty()) return fail("nothing held on " + head);
    for (const std::string& w : rest) {
      PlayInput input;
      if (!ParseInput(w, &input)) return fail("unknown button or key '" + w + "'");
      p.inputs.push_back(input);
    }
    play->lines.push_back(std::move(p));
  }
  // Empty text or comment-only text ends here.
  if (!haveLength) {
    *error = name + ": no length";
    return false;
  }
  return true;
}

bool LoadPlay(const std::string& path, Play* play, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << f.rdbuf();
  return ParsePlay(text.str(), path, play, error);
}

std::vector<PlayInput> HeldOnFrame(const Play& play, int frame) {
  std::vector<PlayInput> held;
  for (const PlayLine& line : play.lines) {
    // Lines are ordered by first frame, so no later line can cover this frame.
    if (line.first > frame) break;
    if (line.last < frame) continue;
    for (const PlayInput& input : line.inputs) {
      // Duplicates from overlapping lines are kept once, in order of first appearance.
      if (std::find(held.begin(), held.end(), input) == held.end()) held.push_back(input);
    }
  }
  return held;
}

int RunPlay(GameHarness& harness, const Play& play, const std::function<bool(int frame)>& check) {
  std::set<int> down;
  int frame = 1;
  for (; frame <= play.length; ++frame) {
    // The game is paused between frames, so its key assignment can be read.
    std::set<int> wanted;
    for (const PlayInput& input : HeldOnFrame(play, frame)) {
      // The assignment is read every frame, so a key change made by the game during the play is
      // followed; a key of 0 or less is not pressed.
      const int key = input.button >= 0 ? GetKeyAssign(static_cast<u8>(input.button)) : input.key;
      if (key > 0) wanted.insert(key);
    }
    // Only changes are sent, so a key held across frames gets no repeated KeyDown message.
    for (const int key : down) {
      if (!wanted.count(key)) harness.KeyUp(key);
    }
    for (const int key : wanted) {
      if (!down.count(key)) harness.KeyDown(key);
    }
    down = wanted;
    // Leaving here does not count this frame: a program ending on frame 5 returns 4.
    if (!harness.Step(1)) break;
    const bool checkNow =
        (play.checkEvery > 0 && frame % play.checkEvery == 0) || frame == play.length;
    if (check && checkNow && !check(frame)) {
      // Counted, so a check that stops on frame 60 returns 60.
      ++frame;
      break;
    }
  }
  // Every held key is released so the harness is not left with keys down.
  for (const int key : down) harness.KeyUp(key);
  return frame - 1;
}
