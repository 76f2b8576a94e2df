#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A call by name that no behaviour answered: a wiring mistake (a misspelt
// event leaves a ball that never falls). Development builds stop here with
// the name and the object; a release build logs it once and goes on.
void ReportUnansweredCall(std::string_view method, std::string_view objectName);

// The small per-class table of methods that can be called by name: delayed
// calls (Invoke) and messages such as a tween's completion call.
//
//   bool CallMethod(std::string_view name) override {
//     static const NamedMethods<ball> methods{{"StartFall", &ball::StartFall}};
//     return methods.Call(*this, name);
//   }
template <class T>
class NamedMethods {
 public:
  using Method = void (T::*)();

  NamedMethods(std::initializer_list<std::pair<std::string_view, Method>> entries)
      : entries_(entries) {}

  bool Call(T& self, std::string_view name) const {
    for (const auto& [entryName, method] : entries_) {
      if (entryName == name) {
        (self.*method)();
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<std::pair<std::string_view, Method>> entries_;
};

}  // namespace platform
