/*
 * Finds asset files under one root folder and serves their text, and keeps a registry of templates
 * by path. The root is looked up on first use and then remembered, until SetAssetsRoot replaces it
 * or SetAssetsSearch clears it to force a new search. Text overrides, templates and search
 * settings live in process-wide statics, so what one caller sets stays for later ones until it is
 * cleared.
 */
#include "platform/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace platform {

namespace {
std::filesystem::path& ChosenRoot() {
  static std::filesystem::path root;
  return root;
}

// The transparent comparator lets find() take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& TextOverrides() {
  static std::map<std::string, std::string, std::less<>> texts;
  return texts;
}

std::map<std::string, Template, std::less<>>& Templates() {
  static std::map<std::string, Template, std::less<>> templates;
  return templates;
}

// Works where /proc exists; elsewhere the link cannot be read and the empty result makes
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

std::filesystem::path FindAssetsRoot() {
  const AssetsSearch& search = Search();
  if (!search.environmentVariable.empty()) {
    const char* setting = std::getenv(search.environmentVariable.c_str());
    // A variable set to an empty string counts as unset; any other value is taken without checking
    // that the folder exists.
    if (setting && *setting) return setting;
  }
  std::error_code ec;
  std::filesystem::path exeDir = ExecutableFolder();
  // For a binary in /opt/game/bin this tries /opt/game/bin/assets, then /opt/game/assets.
  for (const auto& candidate : {exeDir / "assets", exeDir.parent_path() / "assets"}) {
    if (exeDir.empty() || search.markerFolder.empty()) break;
    if (std::filesystem::is_directory(candidate / search.markerFolder, ec)) return candidate;
  }
  return search.fallback;
}
}  // namespace

std::filesystem::path Resources::AssetsRoot() {
  if (ChosenRoot().empty()) ChosenRoot() = FindAssetsRoot();
  return ChosenRoot();
}

void Resources::SetAssetsRoot(std::filesystem::path root) { ChosenRoot() = std::move(root); }

void Resources::SetAssetsSearch(std::string environmentVariable, std::string markerFolder,
                                std::filesystem::path fallback) {
  Search() = {std::move(environmentVariable), std::move(markerFolder), std::move(fallback)};
  ChosenRoot().clear();
}

std::filesystem::path Resources::AssetPath(std::string_view relative) {
  return AssetsRoot() / std::filesystem::path(relative);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  // Asset paths are the game's own names; refuse anything that climbs out.
  if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') {
    return std::nullopt;
  }
  if (auto it = TextOverrides().find(path); it != TextOverrides().end()) return it->second;
  // The extension is appended to the string, so a dot in the name survives: "Levels/1.5" opens
  // "Levels/1.5.txt".
  std::ifstream in(AssetPath(std::string(path) + ".txt"), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on `text`, not on `in`, so it yields an empty string rather
  // than nothing.
  if (in.bad()) return std::nullopt;
  return text.str();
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
