// The yes/no question's own box. SDL's message box under X11 ignores the
// arrow keys and Enter always takes its default button, while the game's
// question says "←→ choose, enter decides": this small modal window does
// what the text says. It runs its own event loop, so the game stands still
// while it is open; the keyboard is the box's, and the other windows' events
// that matter are kept and handed back to the pump when it closes.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/font_file.h"
#include "platform/kit_internal.h"
#include "platform/kit_question_choice.h"

namespace {

using KitInternal::QuestionButton;
using KitInternal::QuestionButtons;
using KitInternal::QuestionChoice;

constexpr int kFontSize = 16;
constexpr int kMargin = 24;         // around the text and below the buttons
constexpr int kTextToButtons = 20;  // between the last line and the buttons
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kButtonGap = 16;
constexpr int kMinWidth = 280;

constexpr SDL_Color kBackground = {240, 240, 240, 255};
constexpr SDL_Color kText = {0, 0, 0, 255};
constexpr SDL_Color kButtonFace = {253, 253, 253, 255};
constexpr SDL_Color kButtonEdge = {150, 150, 150, 255};
constexpr SDL_Color kMarkFace = {0, 90, 180, 255};
constexpr SDL_Color kMarkEdge = {0, 40, 100, 255};
constexpr SDL_Color kMarkText = {255, 255, 255, 255};

const char* Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// One piece of text, rendered once.
struct Text {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

void FreeText(Text& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  t = Text{};
}

bool RenderText(SDL_Renderer* r, TTF_Font* font, const std::string& s, SDL_Color color, Text* out) {
  *out = Text{};
  if (s.empty()) return true;  // an empty line draws nothing but keeps its height
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), color);
  if (!surface) return false;
  out->texture = SDL_CreateTextureFromSurface(r, surface);
  out->width = surface->w;
  out->height = surface->h;
  SDL_FreeSurface(surface);
  return out->texture != nullptr;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

bool IsKeyboardEvent(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT ||
         e.type == SDL_TEXTEDITING;
}

// The window an event belongs to, 0 for events of no window.
Uint32 EventWindow(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE: return e.drop.windowID;
    default: return 0;
  }
}

class QuestionBox {
 public:
  ~QuestionBox() { Close(); }

  bool Open(SDL_Window* owner, const std::string& title, const std::string& text) {
    const std::string& path = KitDraw::GothicFontPath();
    if (path.empty() || TTF_Init() != 0) return false;
    ttfStarted_ = true;
    font_ = TTF_OpenFont(path.c_str(), kFontSize);
    if (!font_) return false;

    // The size follows the text: measure it before the window exists.
    const std::vector<std::string> lines = SplitLines(text);
    const int lineSkip = TTF_FontLineSkip(font_);
    int textWidth = 0;
    for (const std::string& line : lines) {
      int w = 0, h = 0;
      if (!line.empty() && TTF_SizeUTF8(font_, line.c_str(), &w, &h) == 0) {
        textWidth = std::max(textWidth, w);
      }
    }
    const int buttonsWidth = 2 * kButtonWidth + kButtonGap;
    const int width = std::max({kMinWidth, textWidth + 2 * kMargin, buttonsWidth + 2 * kMargin});
    const int textHeight = static_cast<int>(lines.size()) * lineSkip;
    const int buttonsTop = kMargin + textHeight + kTextToButtons;
    const int height = buttonsTop + kButtonHeight + kMargin;
    const int buttonsLeft = (width - buttonsWidth) / 2;
    buttons_.yes = {buttonsLeft, buttonsTop, kButtonWidth, kButtonHeight};
    buttons_.no = {buttonsLeft + kButtonWidth + kButtonGap, buttonsTop, kButtonWidth,
                   kButtonHeight};

    // Centred over the program's window, or on the screen without one.
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (owner) {
      int ox = 0, oy = 0, ow = 0, oh = 0;
      SDL_GetWindowPosition(owner, &ox, &oy);
      SDL_GetWindowSize(owner, &ow, &oh);
      x = ox + (ow - width) / 2;
      y = oy + (oh - height) / 2;
    }
    // Made as the game's window is, so that making its renderer does not
    // destroy the window and make another: whatever finds the box by its
    // window finds the one that shows. With OpenGL the box has a context of
    // its own while it is open; SDL makes the game's current again when the
    // game next draws.
    window_ = KitInternal::CreateHiddenWindow(title.c_str(), x, y, width, height,
                                              SDL_WINDOW_SKIP_TASKBAR);
    if (!window_) return false;
    id_ = SDL_GetWindowID(window_);
    renderer_ = KitInternal::CreateWindowRenderer(window_);
    if (!renderer_) return false;

    lineSkip_ = lineSkip;
    for (const std::string& line : lines) {
      Text t;
      if (!RenderText(renderer_, font_, line, kText, &t)) return false;
      lines_.push_back(t);
    }
    if (!RenderText(renderer_, font_, Utf8(u8"はい"), kText, &yesLabel_[0]) ||
        !RenderText(renderer_, font_, Utf8(u8"はい"), kMarkText, &yesLabel_[1]) ||
        !RenderText(renderer_, font_, Utf8(u8"いいえ"), kText, &noLabel_[0]) ||
        !RenderText(renderer_, font_, Utf8(u8"いいえ"), kMarkText, &noLabel_[1])) {
      return false;
    }

    if (owner) SDL_SetWindowModalFor(window_, owner);
    // The game hides the cursor; a box answered by mouse needs it.
    cursorWasShown_ = SDL_ShowCursor(SDL_QUERY);
    cursorChanged_ = true;
    SDL_ShowCursor(SDL_ENABLE);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
    return true;
  }

  // Runs the box until it is answered; true for Yes. Events of the other
  // windows that are not keyboard events go to *kept, in order.
  bool Run(std::vector<SDL_Event>* kept) {
    QuestionChoice choice;
    Draw(choice);
    while (!choice.answered) {
      SDL_Event e;
      if (!SDL_WaitEventTimeout(&e, 100)) continue;
      do {
        Keep(e, kept);
        choice = KitInternal::StepQuestion(choice, e, id_, buttons_);
      } while (!choice.answered && SDL_PollEvent(&e));
      Draw(choice);
    }
    return choice.yes;
  }

  // Closes the window and collects what is still queued, so that nothing the
  // other windows sent is handed back out of order.
  void Close(std::vector<SDL_Event>* kept = nullptr) {
    for (Text& t : lines_) FreeText(t);
    lines_.clear();
    for (Text& t : yesLabel_) FreeText(t);
    for (Text& t : noLabel_) FreeText(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      if (cursorChanged_) SDL_ShowCursor(cursorWasShown_);
      cursorChanged_ = false;
      if (kept) {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) Keep(e, kept);
      }
    }
    if (font_) TTF_CloseFont(font_);
    font_ = nullptr;
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
  }

 private:
  void Keep(const SDL_Event& e, std::vector<SDL_Event>* kept) const {
    if (!kept || IsKeyboardEvent(e) || EventWindow(e) == id_) return;
    kept->push_back(e);
  }

  static void Fill(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &rect);
  }

  void DrawButton(const SDL_Rect& rect, const Text (&label)[2], bool marked) {
    // The marked button is filled and framed twice as thick.
    Fill(renderer_, rect, marked ? kMarkEdge : kButtonEdge);
    const int edge = marked ? 2 : 1;
    const SDL_Rect face = {rect.x + edge, rect.y + edge, rect.w - 2 * edge, rect.h - 2 * edge};
    Fill(renderer_, face, marked ? kMarkFace : kButtonFace);
    const Text& t = label[marked ? 1 : 0];
    const SDL_Rect dst = {rect.x + (rect.w - t.width) / 2, rect.y + (rect.h - t.height) / 2,
                          t.width, t.height};
    SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
  }

  void Draw(const QuestionChoice& choice) {
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(renderer_);
    int y = kMargin;
    for (const Text& t : lines_) {
      if (t.texture) {
        const SDL_Rect dst = {kMargin, y, t.width, t.height};
        SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
      }
      y += lineSkip_;
    }
    DrawButton(buttons_.yes, yesLabel_, choice.marked == QuestionButton::kYes);
    DrawButton(buttons_.no, noLabel_, choice.marked == QuestionButton::kNo);
    SDL_RenderPresent(renderer_);
  }

  bool ttfStarted_ = false;
  TTF_Font* font_ = nullptr;
  SDL_Window* window_ = nullptr;
  Uint32 id_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  bool cursorChanged_ = false;
  int cursorWasShown_ = SDL_ENABLE;
  int lineSkip_ = 0;
  std::vector<Text> lines_;
  Text yesLabel_[2];  // plain, marked
  Text noLabel_[2];
  QuestionButtons buttons_ = {};
};

}  // namespace

namespace KitInternal {

int AskWithQuestionBox(SDL_Window* owner, const std::string& title, const std::string& text) {
  QuestionBox box;
  if (!box.Open(owner, title, text)) return -1;
  std::vector<SDL_Event> kept;
  const bool yes = box.Run(&kept);
  box.Close(&kept);
  for (SDL_Event& e : kept) SDL_PushEvent(&e);
  // The keyboard goes back to the program's window (without a window
  // manager nobody else would give it back).
  if (owner) {
    SDL_RaiseWindow(owner);
    SDL_SetWindowInputFocus(owner);
  }
  return yes ? 1 : 0;
}

}  // namespace KitInternal
