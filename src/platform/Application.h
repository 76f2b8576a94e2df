#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

// The app as the operating system sees it: quitting, opening links, network.
class Application {
 public:
  // Asks the main loop to end after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();

  // Opens a link in the platform's opener. The URL is passed as one argument,
  // never through a shell, and only http(s) and market links are accepted.
  // Returns false when nothing was started.
  static bool OpenURL(const std::string& url);
  // Where accepted links go instead of the system's opener (tests, a run that
  // must not leave the window); an empty one restores the system's.
  static void SetUrlOpener(std::function<void(const std::string& url)> opener);
  // The system's opener: by default the desktop's xdg-open, started without a
  // shell; a phone's window puts SDL's in (true when the link was handed on).
  static void SetSystemUrlOpener(std::function<bool(const std::string& url)> opener);

  // Linux desktops: reachable when a default route exists. Android: always
  // reachable (an app cannot read the routes there; the ad networks report
  // their own failures).
  static NetworkReachability internetReachability();
  // Pins what internetReachability reports (an --offline run, tests); nullopt asks the system.
  static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
};

}  // namespace platform
