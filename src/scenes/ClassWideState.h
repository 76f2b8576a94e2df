#pragma once

// What lives for the whole run back to that of a fresh start, for the test
// fixtures, so no test inherits state from the one before. Each value has one
// owner, which resets it:
//   mainscript       the last level's score, which the menu reads after the level's
//                    scene, and the field's colours and touch flag the balls share
//   LevelData        the level definition the map reads before any level is in play
//   LevelNotice      a notice carried from one scene to the next
//   InitScript       the progress store's mirror: gems, lives and their timer
//   LIFESAddCounter  the lives countdown's last credit
//   the ads          the simulated ad networks, the mediator and its pending events
//
// A level's own state lives in its level session, or is set afresh by the object
// that lives for the level as it starts (the aim's waypoints, the field counters),
// so a game scene starts fresh without any reset. The `Instance`s of scene objects
// are Refs and read as none once their object is gone.
void ResetClassWideState();
