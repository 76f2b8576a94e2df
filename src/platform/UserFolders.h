#pragma once

#include <filesystem>

namespace platform {

// The user's home folder: HOME when set, else the home the system's user
// list gives this user (a program started with no environment still has
// one), else empty.
std::filesystem::path HomeFolder();

}  // namespace platform
