/*
 * Keeps the app's quit flag, opens links and reports the network, all through state private to
 * this unit. OpenURL checks the scheme before anything else, then uses the first opener it finds:
 * the override, the system opener put in by the window, or xdg-open. The reachability override
 * likewise wins over the platform's own answer.
 */
#include "platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/Log.h"

extern char** environ;

namespace platform {

namespace {
bool quitting = false;
std::optional<NetworkReachability> reachabilityOverride;
std::function<void(const std::string&)> urlOpener;
std::function<bool(const std::string&)> systemUrlOpener;

bool OpenWithXdgOpen(const std::string& url) {
  std::string opener = "xdg-open";
  char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself, 0 for success. Success means the opener was
  // started, not that the link was shown.
  if (posix_spawnp(&child, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log("OpenURL: no link opener on this system");
    return false;
  }
  // The opener hands the link on and exits; reap it so no zombie is left.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

// The kernel's table has a heading line, then one route a line starting with interface and
// destination in hex; 00000000 is the default route. If the file cannot be read, the loop never
// runs and the answer is false.
bool DefaultRouteExists() {
  std::ifstream routes("/proc/net/route");
  std::string iface, destination;
  std::getline(routes, iface);
  while (routes >> iface >> destination) {
    if (destination == "00000000") return true;
    // Skips the remaining columns, so that the next read starts at an interface name.
    routes.ignore(4096, '\n');
  }
  return false;
}

bool IsOpenableLink(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://", "market://"}) {
    if (url.substr(0, scheme.size()) == scheme) return true;
  }
  return false;
}
}  // namespace

// Only raises a flag; the loop that asks quitRequested does the ending.
void Application::Quit() { quitting = true; }
bool Application::quitRequested() { return quitting; }
void Application::ResetQuit() { quitting = false; }

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableLink(url)) {
    Log("OpenURL: refused a link that is not http(s) or market: " + url);
    return false;
  }
  // Sits after the scheme check, so a replaced opener sees accepted links only. It returns
  // nothing, hence the fixed true.
  if (urlOpener) {
    urlOpener(url);
    return true;
  }
  // Once a system opener is set its failure is final: xdg-open is not tried after it.
  if (systemUrlOpener) {
    if (systemUrlOpener(url)) return true;
    Log("OpenURL: the system could not open " + url);
    return false;
  }
  return OpenWithXdgOpen(url);
}

void Application::SetSystemUrlOpener(std::function<bool(const std::string& url)> opener) {
  systemUrlOpener = std::move(opener);
}

void Application::SetUrlOpener(std::function<void(const std::string& url)> opener) {
  urlOpener = std::move(opener);
}

void Application::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
  reachabilityOverride = reachability;
}

NetworkReachability Application::internetReachability() {
  if (reachabilityOverride) return *reachabilityOverride;
#if defined(__ANDROID__)
  return NetworkReachability::ReachableViaLocalAreaNetwork;
#else
  // A default route means some network is up; that is all the game asks.
  return DefaultRouteExists() ? NetworkReachability::ReachableViaLocalAreaNetwork
                              : NetworkReachability::NotReachable;
#endif
}

}  // namespace platform
