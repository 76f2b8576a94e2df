#include "sim/ScratchFolder.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Prefs.h"
#include "platform/Resources.h"

namespace {

constexpr std::string_view kPrefix = "popsling-sim-";

// Several runs may share one process (tests) or one machine (parallel runs).
std::filesystem::path FreshPath() {
  static int runs = 0;
  std::error_code ignored;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ignored);
  return base / (std::string(kPrefix) + std::to_string(::getpid()) + "-" + std::to_string(++runs));
}

// The process a scratch folder's name gives, if it is one of ours.
std::optional<pid_t> OwnerOf(const std::string& name) {
  if (!name.starts_with(kPrefix)) return std::nullopt;
  const char* digits = name.data() + kPrefix.size();
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(digits, name.data() + name.size(), pid);
  if (error != std::errc{} || end == digits || *end != '-' || pid <= 0) return std::nullopt;
  return pid;
}

// A simulator killed before its end leaves its folder; the next run clears
// those whose process is gone (a living one, ours or not, keeps its own).
void RemoveStaleFolders(const std::filesystem::path& base) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    const std::optional<pid_t> owner = OwnerOf(entry.path().filename().string());
    if (!owner || *owner == ::getpid()) continue;
    if (::kill(*owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace

ScratchFolder::ScratchFolder() : path_(FreshPath()) {
  static const bool cleared = (RemoveStaleFolders(path_.parent_path()), true);
  (void)cleared;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  ok_ = std::filesystem::create_directories(path_, error) && !error;
  if (ok_) platform::Prefs::Open(path_ / "progress.db");
}

ScratchFolder::~ScratchFolder() {
  // The store is closed before the folder holding its file is deleted.
  platform::Prefs::Close();
  platform::Resources::ClearTextOverrides();
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
