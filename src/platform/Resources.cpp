/*
 * Serves asset bytes, texts and templates by path. Reads go through one shared source, a folder or
 * archive, which is built from the root on first use and kept until the root, the source or the
 * search settings change. Root and source share one mutex, held while they are chosen but not
 * during the read itself. Text overrides and templates live in maps of their own, outside that
 * mutex, and LoadText looks in the overrides before it turns to the source.
 */
#include "platform/Resources.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/AssetArchive.h"
#include "platform/AssetFolder.h"
#include "platform/Log.h"

namespace platform {

namespace {
// The root and its source change only on the main thread, but a loader thread
// may read while they do.
struct ChosenAssets {
  std::mutex lock;
  std::filesystem::path root;
  std::shared_ptr<const AssetSource> source;
};

ChosenAssets& Chosen() {
  static ChosenAssets chosen;
  return chosen;
}

// The transparent std::less<> lets find() take a string_view without building a std::string.
std::map<std::string, std::string, std::less<>>& TextOverrides() {
  static std::map<std::string, std::string, std::less<>> texts;
  return texts;
}

std::map<std::string, Template, std::less<>>& Templates() {
  static std::map<std::string, Template, std::less<>> templates;
  return templates;
}

// Relies on Linux's /proc; where the link cannot be read the path is empty, which makes
// FindAssetsRoot skip the folders near the binary.
std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe.parent_path();
}

struct AssetsSearch {
  std::string environmentVariable;
  std::string markerFolder;
  std::filesystem::path fallback;
};

AssetsSearch& Search() {
  static AssetsSearch search;
  return search;
}

// Runs with the ChosenAssets lock held, so it must not call anything that takes that lock again.
// For a binary at /opt/game/bin/app it tries /opt/game/bin/assets, then /opt/game/assets.
std::filesystem::path FindAssetsRoot() {
  const AssetsSearch& search = Search();
  if (!search.environmentVariable.empty()) {
    const char* setting = std::getenv(search.environmentVariable.c_str());
    // Taken as it stands, without checking that it exists; a variable set to nothing counts as
    // unset.
    if (setting && *setting) return setting;
  }
  std::error_code ec;
  std::filesystem::path exeDir = ExecutableFolder();
  for (const auto& candidate : {exeDir / "assets", exeDir.parent_path() / "assets"}) {
    if (exeDir.empty() || search.markerFolder.empty()) break;
    if (std::filesystem::is_directory(candidate / search.markerFolder, ec)) return candidate;
  }
  return search.fallback;
}

// A regular file is an archive; anything else is taken as a folder, which
// reads as empty when it is not there.
std::shared_ptr<const AssetSource> MakeSource(const std::filesystem::path& root, std::string& why) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(root, ec)) {
    // An archive that does not open falls through to the folder source below, so callers get a
    // non-null source either way.
    if (std::shared_ptr<const AssetSource> archive = AssetArchive::Open(root, why)) return archive;
  } else if (!std::filesystem::is_directory(root, ec)) {
    why = "is neither a folder nor a zip archive";
  }
  return std::make_shared<AssetFolder>(root);
}

// Asset paths are the game's own names; refuse anything that climbs out.
bool IsAssetPath(std::string_view path) {
  // Two dots are refused anywhere, so "a..b.txt" fails as well as "../b.txt". The empty test must
  // come before front().
  return !path.empty() && path.find("..") == std::string_view::npos && path.front() != '/';
}

std::shared_ptr<const AssetSource> Source() {
  ChosenAssets& chosen = Chosen();
  std::lock_guard hold(chosen.lock);
  if (!chosen.source) {
    if (chosen.root.empty()) chosen.root = FindAssetsRoot();
    std::string why;
    chosen.source = MakeSource(chosen.root, why);
    if (!why.empty()) Log("Assets: " + chosen.root.string() + " " + why);
  }
  // Handing out a shared_ptr copy keeps the source alive for a reader even if another thread
  // replaces it meanwhile.
  return chosen.source;
}
}  // namespace

std::filesystem::path Resources::AssetsRoot() {
  ChosenAssets& chosen = Chosen();
  std::lock_guard hold(chosen.lock);
  if (chosen.root.empty()) chosen.root = FindAssetsRoot();
  return chosen.root;
}

bool Resources::SetAssetsRoot(std::filesystem::path root, std::string* why) {
  ChosenAssets& chosen = Chosen();
  std::lock_guard hold(chosen.lock);
  chosen.root = std::move(root);
  chosen.source.reset();
  // An empty root means "search again": the next AssetsRoot() or read runs FindAssetsRoot, and
  // `why` is left untouched.
  if (chosen.root.empty()) return true;
  std::string problem;
  chosen.source = MakeSource(chosen.root, problem);
  if (why) *why = problem;
  return problem.empty();
}

void Resources::SetAssetSource(std::shared_ptr<const AssetSource> source) {
  ChosenAssets& chosen = Chosen();
  std::lock_guard hold(chosen.lock);
  // The root stays as it was, so a null source makes the next read rebuild one from that root.
  chosen.source = std::move(source);
}

void Resources::SetAssetsSearch(std::string environmentVariable, std::string markerFolder,
                                std::filesystem::path fallback) {
  Search() = {std::move(environmentVariable), std::move(markerFolder), std::move(fallback)};
  SetAssetsRoot({});
}

std::optional<std::string> Resources::ReadAsset(std::string_view path) {
  if (!IsAssetPath(path)) return std::nullopt;
  return Source()->Read(path);
}

bool Resources::AssetExists(std::string_view path) {
  return IsAssetPath(path) && Source()->Exists(path);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  // Overrides are keyed without the extension: "Levels/12" matches here, while the source is asked
  // for "Levels/12.txt".
  if (auto it = TextOverrides().find(path); it != TextOverrides().end()) return it->second;
  return ReadAsset(std::string(path) + ".txt");
}

void Resources::SetTextOverride(std::string path, std::string text) {
  TextOverrides()[std::move(path)] = std::move(text);
}

void Resources::ClearTextOverrides() { TextOverrides().clear(); }

void Resources::RegisterTemplate(std::string path, Template factory) {
  Templates()[std::move(path)] = std::move(factory);
}

Template Resources::LoadTemplate(std::string_view path) {
  auto it = Templates().find(path);
  return it == Templates().end() ? Template{} : it->second;
}

void Resources::ClearTemplates() { Templates().clear(); }

}  // namespace platform
