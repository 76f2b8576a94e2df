/*
 * Declares a banner view that its owner holds by shared pointer, gives handlers, loads, and then
 * steers with Show and Hide until Destroy. What is on screen follows from three flags that those
 * calls and the load's result change.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdMobRequest.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

enum class AdMobAdSize { Banner, SmartBanner };
enum class AdMobAdPosition { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

// The simulated AdMob banner view: shown once loaded, until hidden or destroyed.
// Events come from a later frame; none after Destroy.
class AdMobBannerView : public std::enable_shared_from_this<AdMobBannerView> {
 public:
  static std::shared_ptr<AdMobBannerView> Create(std::string unitId, AdMobAdSize size,
                                                 AdMobAdPosition position);
  ~AdMobBannerView();

  // May be left empty: this handler and the failure handler are tested before each call.
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  void LoadAd(const AdMobRequest& request);
  void Show();
  void Hide();
  void Destroy();

  const std::string& unitId() const { return unitId_; }
  AdMobAdSize size() const { return size_; }
  AdMobAdPosition position() const { return position_; }
  const AdMobRequest& lastRequest() const { return request_; }
  bool loaded() const { return loaded_; }
  // A new view isn't hidden, so a finished load shows it without Show; after an early Hide it
  // stays off until Show.
  bool visible() const { return loaded_ && !hidden_ && !destroyed_; }
  bool destroyed() const { return destroyed_; }
  // Views made and not yet destroyed, over the whole run.
  static int live();

  // Public because make_shared calls it. Use Create: without a shared owner, LoadAd's weak pointer
  // is empty and the load's result is dropped.
  AdMobBannerView(std::string unitId, AdMobAdSize size, AdMobAdPosition position);

 private:
  void Loaded();
  void UpdateStrip();

  std::string unitId_;
  AdMobAdSize size_;
  AdMobAdPosition position_;
  AdMobRequest request_;
  // Never goes back to false, so a failed reload leaves the earlier ad showing.
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  platform::Ref<platform::GameObject> strip_;
};
