// The question box's answer logic: a pure function of the mark and one event.

#include "platform/kit_question_choice.h"

namespace KitInternal {

namespace {

QuestionChoice Answer(QuestionChoice c, bool yes) {
  c.answered = true;
  c.yes = yes;
  return c;
}

// The button under a point of the box's window, if any.
bool ButtonAt(const QuestionButtons& buttons, int x, int y, QuestionButton* out) {
  const SDL_Point p{x, y};
  if (SDL_PointInRect(&p, &buttons.yes)) {
    *out = QuestionButton::kYes;
    return true;
  }
  if (SDL_PointInRect(&p, &buttons.no)) {
    *out = QuestionButton::kNo;
    return true;
  }
  return false;
}

QuestionChoice OnKey(QuestionChoice c, const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN) return c;
  switch (key.keysym.sym) {
    case SDLK_LEFT:
      c.marked = QuestionButton::kYes;
      return c;
    case SDLK_RIGHT:
      c.marked = QuestionButton::kNo;
      return c;
    // A held key's repeats do not answer: only a press made while the box is
    // open does (the Escape that asked may still be held).
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return key.repeat ? c : Answer(c, c.marked == QuestionButton::kYes);
    case SDLK_ESCAPE:
      return key.repeat ? c : Answer(c, false);
    default:
      return c;
  }
}

// A click is a press and a release of the left button over the same button.
QuestionChoice OnMouseButton(QuestionChoice c, const SDL_MouseButtonEvent& b,
                             const QuestionButtons& buttons) {
  if (b.button != SDL_BUTTON_LEFT) return c;
  QuestionButton under = QuestionButton::kYes;
  const bool onButton = ButtonAt(buttons, b.x, b.y, &under);
  if (b.type == SDL_MOUSEBUTTONDOWN) {
    c.pressing = onButton;
    if (onButton) {
      c.pressed = under;
      c.marked = under;
    }
    return c;
  }
  const bool clicked = c.pressing && onButton && under == c.pressed;
  c.pressing = false;
  return clicked ? Answer(c, under == QuestionButton::kYes) : c;
}

}  // namespace

QuestionChoice StepQuestion(QuestionChoice c, const SDL_Event& e, Uint32 boxWindow,
                            const QuestionButtons& buttons) {
  if (c.answered) return c;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return OnKey(c, e.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID == boxWindow ? OnMouseButton(c, e.button, buttons) : c;
    // Closing the box is No; so is a close of the program's window or a quit
    // request, which then go on to end the program without asking.
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_CLOSE ? Answer(c, false) : c;
    case SDL_QUIT:
      return Answer(c, false);
    default:
      return c;
  }
}

}  // namespace KitInternal
