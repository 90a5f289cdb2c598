#pragma once
// The message of the game's fatal error that a piece of code throws, so a
// test asserts the text and not only that something went wrong.

#include <string>

#include "app/fatal_error.h"

// The text body throws, empty when it throws none.
template <typename F>
std::string FatalText(F&& body) {
  try {
    body();
  } catch (const FatalError& e) {
    return e.text;
  }
  return "";
}
