#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void Log(std::string_view line) {
  if (const LogSink& sink = Sink()) {
    sink(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

}  // namespace platform
