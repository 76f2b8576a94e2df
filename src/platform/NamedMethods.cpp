#include "platform/NamedMethods.h"

#include <cassert>
#include <set>
#include <string>

#include "platform/Log.h"

namespace platform {

void ReportUnansweredCall(std::string_view method, std::string_view objectName) {
  // Main thread only: calls by name run inside the frame.
  static std::set<std::string, std::less<>> reported;
  std::string line = "no method \"" + std::string(method) + "\" answers a call on \"" +
                     std::string(objectName) + "\"";
  if (reported.insert(line).second) Log(line);
  assert(false && "a call by name that no method answers (see the line above)");
}

}  // namespace platform
