#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AssetSource;
class GameObject;

// A named factory that builds a fresh object tree and returns its root.
// Awake is not run by the factory; Instantiate runs it.
struct Template {
  std::string name;
  std::function<GameObject*()> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

// Assets by path. "Levels/12" is the text file <assets>/Levels/12.txt. Every
// asset is read through one source: a folder, a .zip archive, or one the
// platform sets (the phone's packaged files).
class Resources {
 public:
  // The assets folder or archive: the app's environment variable when set,
  // else "assets" next to the running binary or one folder above it (when it
  // holds the app's marker folder), else the app's fallback folder.
  static std::filesystem::path AssetsRoot();
  // A folder, or a regular file taken as a zip archive. False, with `why`
  // ending a sentence about the root, when it is neither; assets then read as missing.
  static bool SetAssetsRoot(std::filesystem::path root, std::string* why = nullptr);
  // Reads every asset from `source` until the next SetAssetsRoot or search.
  static void SetAssetSource(std::shared_ptr<const AssetSource> source);

  // The bytes of an asset given with its extension ("Sprites/ball_red.svg"),
  // or nothing when it is missing or unreadable. Paths that climb out of the
  // assets are refused. Safe from a loader thread.
  static std::optional<std::string> ReadAsset(std::string_view path);
  static bool AssetExists(std::string_view path);
  // How AssetsRoot() looks for the folder; the app names all three, since the
  // engine knows no game. An empty name skips that step; with no fallback,
  // asset paths are relative to the working folder.
  static void SetAssetsSearch(std::string environmentVariable, std::string markerFolder,
                              std::filesystem::path fallback);

  // The text of "<assets>/<path>.txt", or nothing when it cannot be read.
  // A text set with SetTextOverride is served instead of the file.
  static std::optional<std::string> LoadText(std::string_view path);
  // Serves `text` from memory for `path` (headless runs: the simulator, tests).
  static void SetTextOverride(std::string path, std::string text);
  static void ClearTextOverrides();

  static void RegisterTemplate(std::string path, Template factory);
  // The template registered under path, or an empty one.
  static Template LoadTemplate(std::string_view path);
  static void ClearTemplates();
};

}  // namespace platform
