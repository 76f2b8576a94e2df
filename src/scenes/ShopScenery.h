#pragma once

// The shops' buttons wired to the menu controller, the boost prices, and the
// notice shown when no rewarded video can be had. Run after a scene's panels
// are built; each part is skipped when its panel is not in the scene.
void WireShops();
// The notice of a failed rewarded video ("InternetProblem"), set as the
// scene's store's NoShow panel.
void BuildInternetNotice();
