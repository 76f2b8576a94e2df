#pragma once

// The notice of a failed rewarded video ("InternetProblem"): a card with an
// OK button, handed to the scene's progress store as its NoShow panel.
void BuildInternetNotice();
