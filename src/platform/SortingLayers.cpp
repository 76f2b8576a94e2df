/*
 * Keeps one ordered list of layer names for the whole process and turns a name into its place
 * there, with Default as the fallback.
 */
#include "platform/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/Log.h"

namespace platform {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}

std::set<std::string, std::less<>>& ReportedUnknown() {
  static std::set<std::string, std::less<>> names;
  return names;
}

// Answers -1 for an unknown name; of duplicates in the list, the first counts.
int Find(std::string_view name) {
  const auto& layers = Layers();
  auto it = std::find(layers.begin(), layers.end(), name);
  return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}
}  // namespace

void SortingLayers::SetOrder(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) {
    // For example, {"Back", "Front"} becomes {"Default", "Back", "Front"}, which puts Back at 1.
    names.insert(names.begin(), "Default");
  }
  Layers() = std::move(names);
}

void SortingLayers::Add(std::string_view name) {
  if (Find(name) < 0) Layers().emplace_back(name);
}

int SortingLayers::IndexOf(std::string_view name) {
  int index = Find(name);
  if (index >= 0) return index;
  // The insert succeeds only the first time a name is seen, which limits the log to one line per
  // name.
  if (ReportedUnknown().insert(std::string(name)).second) {
    Log("SortingLayers: unknown layer \"" + std::string(name) + "\", drawn as Default");
  }
  return Find("Default");
}

bool SortingLayers::Has(std::string_view name) { return Find(name) >= 0; }

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

}  // namespace platform
