/*
 * DebugLog returns before formatting while g_kept is null. vsnprintf cuts a kept line at 255
 * bytes.
 */
#include "app/debug_log.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::vector<std::string>* g_kept = nullptr;

}  // namespace

void DebugLog(const char* format, ...) {
  if (!g_kept) return;
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  g_kept->push_back(text);
}

void KeepDebugLogForTesting(std::vector<std::string>* lines) { g_kept = lines; }
