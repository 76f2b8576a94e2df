#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Reads a whole file from outside (a level, a setting, a tape) without ever
// waiting on it: only a regular file of at most `maxBytes` is read. A folder,
// a pipe, a device, a missing, unreadable or larger file gives nothing, and
// `why` then ends a sentence about the file in plain words ("is a folder",
// "is larger than 64 KiB"), for the caller's one line.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, size_t maxBytes,
                                           std::string& why);

// What a path that exists is when it is no regular file ("is a folder, not a
// file", "is a device, not a file"); "" for a regular file or nothing there.
std::string NotARegularFile(const std::filesystem::path& file);

// A byte count as the player or a developer reads it: "512 bytes", "64 KiB", "16 MiB".
std::string ReadableSize(size_t bytes);

}  // namespace platform
