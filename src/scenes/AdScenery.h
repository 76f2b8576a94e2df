#pragma once

// The ad pieces the game's scenes hold: the mediator that every scene brings
// (the first one stays for the run, later ones remove themselves).
void BuildAdsManager();
