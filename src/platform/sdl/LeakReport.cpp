#include "platform/sdl/LeakReport.h"

#if defined(__SANITIZE_ADDRESS__)
#define POPSLING_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POPSLING_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef POPSLING_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

// The sanitized game's own default: a run needs no environment to be clean,
// and LSAN_OPTIONS still overrides it.
extern "C" const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "suppressions=" POPSLING_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

namespace platform {

void KeepLibrariesForTheLeakReport() {
  std::vector<std::string> loaded;
  dl_iterate_phdr(
      [](dl_phdr_info* library, size_t, void* names) {
        if (library->dlpi_name && *library->dlpi_name) {
          static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        }
        return 0;
      },
      &loaded);
  // Outside the walk, which holds the loader's lock. Never closed: that is the point.
  for (const std::string& name : loaded)
    dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace platform

#else

namespace platform {

void KeepLibrariesForTheLeakReport() {}

}  // namespace platform

#endif
