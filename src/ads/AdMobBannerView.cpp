/*
 * Keeps a banner strip on screen in step with the view's loaded, hidden and destroyed flags. A
 * finished load, Show, Hide and Destroy each set a flag and then call UpdateStrip, which alone
 * puts the strip up or takes it down.
 */
#include "ads/AdMobBannerView.h"

#include <utility>

#include "ads/SimulatedLoad.h"
#include "ads/TestAdBanner.h"

namespace {

int liveViews = 0;

// x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top, so TopRight
// is {1, 1}.
platform::Vec2 AnchorOf(AdMobAdPosition position) {
  switch (position) {
    case AdMobAdPosition::Top:
      return {0.5f, 1};
    case AdMobAdPosition::TopLeft:
      return {0, 1};
    case AdMobAdPosition::TopRight:
      return {1, 1};
    case AdMobAdPosition::Bottom:
      return {0.5f, 0};
    case AdMobAdPosition::BottomLeft:
      return {0, 0};
    case AdMobAdPosition::BottomRight:
      return {1, 0};
  }
  return {0.5f, 0};
}

}  // namespace

std::shared_ptr<AdMobBannerView> AdMobBannerView::Create(std::string unitId, AdMobAdSize size,
                                                         AdMobAdPosition position) {
  return std::make_shared<AdMobBannerView>(std::move(unitId), size, position);
}

AdMobBannerView::AdMobBannerView(std::string unitId, AdMobAdSize size, AdMobAdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {
  ++liveViews;
}

AdMobBannerView::~AdMobBannerView() { Destroy(); }

int AdMobBannerView::live() { return liveViews; }

void AdMobBannerView::LoadAd(const AdMobRequest& request) {
  if (destroyed_) return;
  request_ = request;
  // A weak pointer, so a load under way doesn't keep the view alive; its result is dropped once
  // the last owner lets go.
  std::weak_ptr<AdMobBannerView> self = weak_from_this();
  SimulatedLoad(
      AdNetwork::AdMob,
      [self] {
        if (auto view = self.lock(); view && !view->destroyed_) view->Loaded();
      },
      [self](const std::string& message) {
        auto view = self.lock();
        if (view && !view->destroyed_ && view->OnAdFailedToLoad) view->OnAdFailedToLoad(message);
      });
}

void AdMobBannerView::Loaded() {
  loaded_ = true;
  // The strip goes up before the handler runs, so a handler that calls Hide or Destroy takes it
  // down again.
  UpdateStrip();
  if (OnAdLoaded) OnAdLoaded();
}

void AdMobBannerView::Show() {
  hidden_ = false;
  UpdateStrip();
}

void AdMobBannerView::Hide() {
  hidden_ = true;
  UpdateStrip();
}

void AdMobBannerView::Destroy() {
  // The destructor calls Destroy too; without this check a view already destroyed would be
  // subtracted from liveViews twice.
  if (destroyed_) return;
  destroyed_ = true;
  --liveViews;
  UpdateStrip();
}

void AdMobBannerView::UpdateStrip() {
  if (!visible()) {
    TestAdBanner::Remove(strip_);
    return;
  }
  // A repeated Show or a second load keeps the strip already up instead of adding another.
  if (strip_) return;
  const bool smart = size_ == AdMobAdSize::SmartBanner;
  strip_ = TestAdBanner::Show(smart ? "Test ad  AdMob smart banner" : "Test ad  AdMob banner",
                              smart, AnchorOf(position_));
}
