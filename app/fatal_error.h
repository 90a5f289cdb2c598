#pragma once
// Fatal data and script errors: a Japanese message thrown up to the game
// loop, which shows it under the title of the phase and ends the program.

#include <string>

struct FatalError {
  std::string text;  // Shift-JIS
};

// Formats the message printf-style and throws it.
[[noreturn]] void ThrowFatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
