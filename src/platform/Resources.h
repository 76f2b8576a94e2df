#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class GameObject;

// A named factory that builds a fresh object tree and returns its root.
// Awake is not run by the factory; Instantiate runs it.
struct Template {
  std::string name;
  std::function<GameObject*()> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

// Assets by path. "Levels/12" is the text file <assets>/Levels/12.txt.
class Resources {
 public:
  // The assets folder: POPSLING_ASSETS when set, else "assets" next to the
  // running binary or one folder above it, else the source tree's folder.
  static std::filesystem::path AssetsRoot();
  static void SetAssetsRoot(std::filesystem::path root);

  // The text of "<assets>/<path>.txt", or nothing when it cannot be read.
  static std::optional<std::string> LoadText(std::string_view path);

  // Full file path of an asset given with its extension ("Sprites/ball_red.svg").
  static std::filesystem::path AssetPath(std::string_view relative);

  static void RegisterTemplate(std::string path, Template factory);
  // The template registered under path, or an empty one.
  static Template LoadTemplate(std::string_view path);
  static void ClearTemplates();
};

}  // namespace platform
