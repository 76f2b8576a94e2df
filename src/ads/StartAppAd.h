#pragma once

#include <functional>
#include <memory>
#include <string>

// The simulated StartApp ad object. A load request replaces the one before
// it on the same object; only the last one answers. Events come from a later
// frame.
class StartAppAd : public std::enable_shared_from_this<StartAppAd> {
 public:
  enum class AdType { Automatic, FullScreen, OfferWall, Rewarded, Video };

  static std::shared_ptr<StartAppAd> Create();

  std::function<void()> OnReceiveAd;
  std::function<void(const std::string& message)> OnFailedToReceiveAd;
  std::function<void()> OnAdShown;
  std::function<void()> OnAdHidden;
  std::function<void()> OnAdClicked;
  std::function<void()> OnVideoCompleted;

  void LoadAd(AdType type);
  bool IsReady() const { return ready_; }
  // Shows the loaded ad; false when none is ready.
  bool ShowAd(const std::string& tag = "");

  AdType lastType() const { return type_; }
  const std::string& lastTag() const { return tag_; }
  int loadRequests() const { return loadRequests_; }

  static constexpr const char* kFailedToShowMessage = "The video could not be shown";

 private:
  template <class Handler, class... Args>
  void Deliver(Handler StartAppAd::*handler, Args... args);
  static bool IsVideo(AdType type) { return type == AdType::Rewarded || type == AdType::Video; }

  AdType type_ = AdType::Automatic;
  std::string tag_;
  bool ready_ = false;
  int loadRequests_ = 0;
};
