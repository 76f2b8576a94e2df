#pragma once

#include <functional>
#include <string_view>

namespace platform {

// One plain line on the development log (stderr). Bad data is reported here,
// never to the player.
void Log(std::string_view line);

// A development line (state changes, a flight's speed every frame): written
// only while the debug level is on, so a player's log keeps to what went wrong.
void LogDebug(std::string_view line);
// Off at start; the app turns it on for developers.
void SetDebugLog(bool on);
bool DebugLogOn();

// Where log lines go instead of stderr; an empty sink restores stderr. Tools
// that own their stderr (the simulator) catch or drop the lines here.
using LogSink = std::function<void(std::string_view line)>;
void SetLogSink(LogSink sink);

}  // namespace platform
