#pragma once
// What the question box's keys and clicks do, apart from its window and its
// drawing: ← and → move the mark between the buttons, Enter takes the marked
// one, Escape and closing are No, a click on a button takes that button.

#include <SDL.h>

namespace KitInternal {

enum class QuestionButton { kYes, kNo };  // left and right

struct QuestionChoice {
  QuestionButton marked = QuestionButton::kYes;
  // The left mouse button went down on a button (pressed) and is not up yet.
  bool pressing = false;
  QuestionButton pressed = QuestionButton::kYes;
  bool answered = false;
  bool yes = false;  // the answer, once answered
};

// Where the two buttons lie in the box's window.
struct QuestionButtons {
  SDL_Rect yes;
  SDL_Rect no;
};

// The choice after one event. Every keyboard event counts, whatever window
// SDL names (the box owns the keyboard while it is open); mouse events count
// only in the box's window (boxWindow, SDL's window id).
QuestionChoice StepQuestion(QuestionChoice choice, const SDL_Event& e, Uint32 boxWindow,
                            const QuestionButtons& buttons);

}  // namespace KitInternal
