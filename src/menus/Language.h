#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The language the game speaks: the player's choice from the settings when
// there is one, else the first of the device's languages that the game has,
// else English. The texts are the tables under assets/Texts/.
class Language {
 public:
  static constexpr std::string_view kEnglish = "en";
  // The store's key of the player's choice ("" or absent: follow the device).
  static constexpr std::string_view kKey = "Language";
  static constexpr std::string_view kFolder = "Texts";

  // Every language there is a table for, English first.
  static std::span<const std::string_view> All();
  // The language to speak for a stored choice and the device's languages.
  static std::string Choose(std::string_view stored, const std::vector<std::string>& device);
  // Loads the chosen language's texts, unless they are loaded already.
  static void Apply();
  // The player picks the next language of All(): it is stored and loaded, and
  // the screen is built again in it with the settings open.
  static void PickNext();
  // Whether the settings were open when the language changed, once.
  static bool TakeSettingsReopen();

 private:
  static inline bool reopenSettings_ = false;
};
