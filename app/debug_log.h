#pragma once
// The debug log the event command DEBG writes to. The program shows no debug
// list and opens no log file, so a line goes nowhere and costs only the call;
// a test keeps the lines to see what the command read.

#include <string>
#include <vector>

// Formats one line printf-style while the lines are kept; otherwise nothing.
void DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends every line written from now on to lines; null: they go nowhere
// again.
void KeepDebugLogForTesting(std::vector<std::string>* lines);
