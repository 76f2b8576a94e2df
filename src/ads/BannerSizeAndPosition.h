#pragma once

// Size and place of an AdMob banner: 0-5 the standard banner, 6-11 the
// full-width smart banner, each at the six edge places.
enum class BannerSizeAndPosition {
  BannerTopCenter = 0,
  BannerTopRight = 1,
  BannerTopLeft = 2,
  BannerBottomCenter = 3,
  BannerBottomRight = 4,
  BannerBottomLeft = 5,
  SmartBannerTopCenter = 6,
  SmartBannerTopRight = 7,
  SmartBannerTopLeft = 8,
  SmartBannerBottomCenter = 9,
  SmartBannerBottomRight = 10,
  SmartBannerBottomLeft = 11,
};
