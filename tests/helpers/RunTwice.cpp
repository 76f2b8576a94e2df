// Runs the whole game twice in one process, as a phone may: the flags before
// "--then" for the first run, those after it for the second. Exits with the
// second run's status, or the first's when that one failed.
#include <string>
#include <string_view>
#include <vector>

#include "popsling/PopslingMain.h"

namespace {
int RunWith(char* program, std::vector<char*> flags) {
  flags.insert(flags.begin(), program);
  flags.push_back(nullptr);
  return PopslingMain(static_cast<int>(flags.size()) - 1, flags.data());
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> first, second;
  std::vector<char*>* into = &first;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--then") {
      into = &second;
    } else {
      into->push_back(argv[i]);
    }
  }
  const int status = RunWith(argv[0], first);
  if (status != 0) return status;
  return RunWith(argv[0], second);
}
