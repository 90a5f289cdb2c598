// The question box's keys and clicks: what each event sequence does to the
// marked button and the answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit_question_choice.h"

namespace {

using KitInternal::QuestionButton;
using KitInternal::QuestionButtons;
using KitInternal::QuestionChoice;

// kBox is the window ID handed to StepQuestion as the box's own. kMain is another window, used to
// show which events from elsewhere still count.
constexpr Uint32 kBox = 7;
constexpr Uint32 kMain = 3;
// Read as x, y, width and height, the probe points below fall inside these rectangles: x 30 in
// Yes, x 200 in No, y 110 in both. The point at y 131 lies below both.
const QuestionButtons kButtons = {{20, 100, 96, 30}, {132, 100, 96, 30}};
constexpr int kInsideYesX = 30, kInsideNoX = 200, kButtonY = 110;

// Builds a zeroed event with only the fields the cases vary. repeat marks the auto-repeat a held
// key produces.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false, Uint32 window = kBox) {
  SDL_Event e = {};
  e.type = type;
  e.key.windowID = window;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  return e;
}
SDL_Event Down(SDL_Keycode key, bool repeat = false) { return Key(SDL_KEYDOWN, key, repeat); }

// Mouse events carry their own window ID, so a click can be aimed at the main window instead of
// the box.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 window = kBox) {
  SDL_Event e = {};
  e.type = type;
  e.button.windowID = window;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event Press(int x, int y = kButtonY) { return Mouse(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event Release(int x, int y = kButtonY) { return Mouse(SDL_MOUSEBUTTONUP, x, y); }

// A close request for the given window, whether that is the box or the main window.
SDL_Event Close(Uint32 window) {
  SDL_Event e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  return e;
}
SDL_Event Quit() {
  SDL_Event e = {};
  e.type = SDL_QUIT;
  return e;
}

// An open outcome checks which button is marked; an answered outcome checks which answer was
// given.
enum Outcome { kOpenOnYes, kOpenOnNo, kAnsweredYes, kAnsweredNo };

struct ChoiceCase {
  const char* name;
  QuestionButton start;
  std::vector<SDL_Event> events;
  Outcome outcome;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

constexpr QuestionButton kYes = QuestionButton::kYes;
constexpr QuestionButton kNo = QuestionButton::kNo;

// The cases pin these rules. Keys count whatever window they name, but clicks count only in the
// box. Repeats move the mark yet never answer. Escape, any close request and Quit answer No. A
// click answers only when press and release land on the same button. Once answered, later events
// change nothing.
const std::vector<ChoiceCase> kCases = {
    {"RightMarksNo", kYes, {Down(SDLK_RIGHT)}, kOpenOnNo},
    {"LeftMarksYes", kNo, {Down(SDLK_LEFT)}, kOpenOnYes},
    {"RightAtNoStays", kNo, {Down(SDLK_RIGHT)}, kOpenOnNo},
    {"LeftAtYesStays", kYes, {Down(SDLK_LEFT)}, kOpenOnYes},
    {"HeldArrowStillMoves", kYes, {Down(SDLK_RIGHT, true)}, kOpenOnNo},
    {"EnterTakesYes", kYes, {Down(SDLK_RETURN)}, kAnsweredYes},
    {"EnterTakesNo", kNo, {Down(SDLK_RETURN)}, kAnsweredNo},
    {"RightThenEnterIsNo", kYes, {Down(SDLK_RIGHT), Down(SDLK_RETURN)}, kAnsweredNo},
    {"RightLeftEnterIsYes", kYes, {Down(SDLK_RIGHT), Down(SDLK_LEFT), Down(SDLK_RETURN)},
     kAnsweredYes},
    {"KeypadEnterTakesTheMark", kNo, {Down(SDLK_KP_ENTER)}, kAnsweredNo},
    {"KeypadEnterTakesYes", kYes, {Down(SDLK_KP_ENTER)}, kAnsweredYes},
    {"EscapeIsNoWhateverTheMark", kYes, {Down(SDLK_ESCAPE)}, kAnsweredNo},
    {"HeldEscapeRepeatsDoNotAnswer", kYes, {Down(SDLK_ESCAPE, true)}, kOpenOnYes},
    {"HeldEnterRepeatsDoNotAnswer", kYes, {Down(SDLK_RETURN, true)}, kOpenOnYes},
    {"ReleasesDoNothing", kYes, {Key(SDL_KEYUP, SDLK_RETURN), Key(SDL_KEYUP, SDLK_RIGHT)},
     kOpenOnYes},
    {"OtherKeysDoNothing", kYes, {Down(SDLK_UP), Down(SDLK_DOWN), Down(SDLK_TAB), Down(SDLK_n)},
     kOpenOnYes},
    {"KeysNamingTheMainWindowStillCount", kYes,
     {Key(SDL_KEYDOWN, SDLK_RIGHT, false, kMain), Key(SDL_KEYDOWN, SDLK_RETURN, false, kMain)},
     kAnsweredNo},
    {"ClosingTheBoxIsNo", kYes, {Close(kBox)}, kAnsweredNo},
    {"ClosingTheProgramsWindowIsNo", kYes, {Close(kMain)}, kAnsweredNo},
    {"QuitIsNo", kYes, {Quit()}, kAnsweredNo},
    {"ClickOnYesTakesYes", kNo, {Press(kInsideYesX), Release(kInsideYesX)}, kAnsweredYes},
    {"ClickOnNoTakesNo", kYes, {Press(kInsideNoX), Release(kInsideNoX)}, kAnsweredNo},
    {"PressMarksTheButton", kNo, {Press(kInsideYesX)}, kOpenOnYes},
    {"PressOnYesReleaseOnNoTakesNothing", kNo, {Press(kInsideYesX), Release(kInsideNoX)},
     kOpenOnYes},
    {"ReleaseWithoutPressTakesNothing", kYes, {Release(kInsideNoX)}, kOpenOnYes},
    {"ClickBesideTheButtonsTakesNothing", kYes, {Press(10, 20), Release(10, 20)}, kOpenOnYes},
    {"ClickBelowYesTakesNothing", kYes, {Press(kInsideYesX, 131), Release(kInsideYesX, 131)},
     kOpenOnYes},
    {"RightButtonClickTakesNothing", kYes,
     {Mouse(SDL_MOUSEBUTTONDOWN, kInsideNoX, kButtonY, SDL_BUTTON_RIGHT),
      Mouse(SDL_MOUSEBUTTONUP, kInsideNoX, kButtonY, SDL_BUTTON_RIGHT)},
     kOpenOnYes},
    {"ClickInTheProgramsWindowTakesNothing", kYes,
     {Mouse(SDL_MOUSEBUTTONDOWN, kInsideNoX, kButtonY, SDL_BUTTON_LEFT, kMain),
      Mouse(SDL_MOUSEBUTTONUP, kInsideNoX, kButtonY, SDL_BUTTON_LEFT, kMain)},
     kOpenOnYes},
    {"TheFirstAnswerStands", kYes, {Down(SDLK_RETURN), Down(SDLK_RIGHT), Down(SDLK_ESCAPE)},
     kAnsweredYes},
};

class QuestionChoiceSteps : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(QuestionChoiceSteps, GiveTheMarkOrTheAnswer) {
  const ChoiceCase& c = GetParam();
  QuestionChoice choice;
  choice.marked = c.start;
  // StepQuestion returns a new choice from the previous one, so the events are folded in order
  // from the starting mark.
  for (const SDL_Event& e : c.events) choice = KitInternal::StepQuestion(choice, e, kBox, kButtons);
  switch (c.outcome) {
    case kOpenOnYes:
    case kOpenOnNo:
      EXPECT_FALSE(choice.answered);
      // While the box is still open only the mark is checked; yes is not looked at.
      EXPECT_EQ(choice.marked, c.outcome == kOpenOnYes ? kYes : kNo);
      break;
    case kAnsweredYes:
    case kAnsweredNo:
      EXPECT_TRUE(choice.answered);
      EXPECT_EQ(choice.yes, c.outcome == kAnsweredYes);
      break;
  }
}

// gtest requires parameter names made only of letters, digits and underscores, all distinct, which
// every case name here keeps.
INSTANTIATE_TEST_SUITE_P(Events, QuestionChoiceSteps, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionChoice, StartsWithYesMarked) {
  EXPECT_EQ(QuestionChoice{}.marked, QuestionButton::kYes);
  EXPECT_FALSE(QuestionChoice{}.answered);
}

}  // namespace
