/*
 * Sends log lines to the installed sink or else to stderr, and drops debug lines while the debug
 * level is off.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

bool& DebugLevel() {
  static bool on = false;
  return on;
}

}  // namespace

void LogDebug(std::string_view line) {
  if (DebugLevel()) Log(line);
}

void SetDebugLog(bool on) { DebugLevel() = on; }

bool DebugLogOn() { return DebugLevel(); }

void Log(std::string_view line) {
  if (const LogSink& sink = Sink()) {
    sink(line);
    return;
  }
  // The precision bounds the read, since a string_view need not end in a zero byte.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

}  // namespace platform
