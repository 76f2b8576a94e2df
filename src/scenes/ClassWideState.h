#pragma once

// Every class-wide value of the game back to that of a fresh start: the field
// controller's, the level's, the grid builder's, the balls', the cells', the
// aim line's, the field counters, a pending level notice, the progress
// store's mirror and its lives countdown, and the simulated ad networks with
// the mediator and its pending events. Each test fixture calls it first, so
// no test inherits state from the one before.
//
// The `Instance`s of scene objects are Refs and read as none once their
// object is gone, so they need no reset; the counts of banners and ads on
// screen go back to zero with the ads themselves.
void ResetClassWideState();

// What one level keeps class-wide, back to its start: the field controller's
// values, the catapult queue's swap flag, the aim's waypoints, the fireworks
// and the field counters. The "game" scene calls it each time it is built, so
// nothing a level was left with (a swap cut short by leaving) reaches the next.
void ResetLevelClassState();
