/*
 * Formats into a 1024-byte buffer, cut at 1023 bytes, and throws the result as a FatalError.
 */
#include "app/fatal_error.h"

#include <cstdarg>
#include <cstdio>

void ThrowFatal(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  throw FatalError{text};
}
