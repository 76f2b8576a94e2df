#pragma once

// The ad pieces the game's scenes hold.

// The mediator that every scene brings (the first one stays for the run,
// later ones remove themselves).
void BuildAdsManager();
// The map's small house-ad banner, cycling through our other games.
void BuildHouseAdBanner();
// The more-games buttons on the menu's exit panel ("Canvas"/"moreGames"),
// when the scene has that panel.
void BuildMoreGames();
