#pragma once

// What every scene needs from its first frame on. A scene makes the sound
// table before anything else, so the progress store, whenever it wakes, finds
// it and sets the stored volumes before any sound plays.

// The shared clip table with the effects source; it survives scene loads, so
// only the first scene of a run makes one.
void CreateSoundTable();
// The scene's progress store; it writes a fresh install's defaults at once.
void CreateProgressStore();
