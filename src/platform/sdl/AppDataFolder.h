#pragma once

#include <filesystem>
#include <string>

namespace platform {

// SDL's folder for the app's own files: on a phone the app's internal
// storage, on a desktop the user's data folder. Made when missing; empty when
// the platform has none (a desktop user with neither HOME nor XDG_DATA_HOME).
std::filesystem::path AppDataFolder(const std::string& app);

}  // namespace platform
