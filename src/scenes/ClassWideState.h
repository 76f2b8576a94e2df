#pragma once

// Every class-wide value of the game back to that of a fresh start: the field
// controller's, the level's, the grid builder's, the progress store's mirror,
// the balls', the cells', the aim line's, the field counters and a pending
// level notice. Each test
// fixture calls it first, so no test inherits state from the one before.
void ResetClassWideState();
