// Message boxes. With a display a message is SDL's box and a question the
// kit's own (SDL's when that cannot be made); headless (tests, CI) the text
// goes to stderr, the box is recorded and a question takes its answer from
// the test's queue.

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/kit_frame_state.h"
#include "platform/kit_internal.h"

namespace {

std::mutex g_mutex;  // boxes may be recorded from the game's thread and read from a test's
std::vector<KitTesting::MessageBoxRecord> g_boxes;
std::deque<bool> g_answers;

void Record(const KitTesting::MessageBoxRecord& r) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_boxes.push_back(r);
}

bool TakeAnswer() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_answers.empty()) return false;
  bool a = g_answers.front();
  g_answers.pop_front();
  return a;
}

void ToStderr(const char* kind, const std::string& title, const std::string& text) {
  std::fprintf(stderr, "[%s] %s: %s\n", kind, KitInternal::SjisToUtf8(title.c_str()).c_str(),
               KitInternal::SjisToUtf8(text.c_str()).c_str());
}

bool CanShowBoxes() { return SDL_WasInit(SDL_INIT_VIDEO) && !KitInternal::Headless(); }

// The box as the game asked for it, its text formatted printf-style.
KitTesting::MessageBoxRecord MakeRecord(u32 flags, const char* title, const char* format,
                                        va_list args) {
  char text[1024];
  std::vsnprintf(text, sizeof text, format, args);
  KitTesting::MessageBoxRecord r;
  r.flags = flags;
  r.title = title ? title : "";
  r.text = text;
  return r;
}

// SDL's yes/no box; false when it could not be shown.
bool AskWithSdlBox(const std::string& title, const std::string& text, bool* yes) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
  };
  SDL_MessageBoxData data = {};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = Frame().window;
  data.title = title.c_str();
  data.message = text.c_str();
  data.numbuttons = 2;
  data.buttons = buttons;
  int id = 0;
  if (SDL_ShowMessageBox(&data, &id) != 0) return false;
  *yes = id == 1;
  return true;
}

}  // namespace

void ShowMessage(u32 flags, const char* title, const char* format, ...) {
  va_list args;
  va_start(args, format);
  KitTesting::MessageBoxRecord r = MakeRecord(flags, title, format, args);
  va_end(args);
  Record(r);

  bool shown = false;
  if (CanShowBoxes()) {
    Uint32 kind = (flags & MB_ICONHAND) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    std::string t = KitInternal::SjisToUtf8(r.title.c_str());
    std::string m = KitInternal::SjisToUtf8(r.text.c_str());
    shown = SDL_ShowSimpleMessageBox(kind, t.c_str(), m.c_str(), Frame().window) == 0;
  }
  if (!shown) ToStderr("message", r.title, r.text);
}

bool AskYesNo(const char* title, const char* format, ...) {
  va_list args;
  va_start(args, format);
  KitTesting::MessageBoxRecord r = MakeRecord(MB_YESNO | MB_ICONQUESTION, title, format, args);
  va_end(args);
  r.question = true;

  bool answered = false;
  if (CanShowBoxes()) {
    const std::string t = KitInternal::SjisToUtf8(r.title.c_str());
    const std::string m = KitInternal::SjisToUtf8(r.text.c_str());
    // The kit's own box, whose arrow keys and Enter work; SDL's box only
    // when that cannot be made.
    const int own = KitInternal::AskWithQuestionBox(Frame().window, t, m);
    if (own >= 0) {
      r.answer = own == 1;
      answered = true;
    } else {
      answered = AskWithSdlBox(t, m, &r.answer);
    }
  }
  if (!answered) {
    r.answer = TakeAnswer();
    ToStderr(r.answer ? "question: yes" : "question: no", r.title, r.text);
  }
  Record(r);
  return r.answer;
}

namespace KitTesting {

void QueueAnswer(bool yes) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_answers.push_back(yes);
}

std::vector<MessageBoxRecord> TakeMessageBoxes() {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<MessageBoxRecord> out;
  out.swap(g_boxes);
  return out;
}

}  // namespace KitTesting
