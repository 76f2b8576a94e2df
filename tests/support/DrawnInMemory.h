#pragma once
// The SDL window in tests: no window system needed, SDL's software renderer
// draws into memory, at a fixed frame time and without sound.
#include <stdlib.h>

#include "platform/sdl/SdlBackend.h"

inline void DrawInMemory() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
}

inline platform::SdlBackendOptions InMemoryWindow() {
  platform::SdlBackendOptions options;
  options.fixedFrameTime = true;
  options.audio = false;
  return options;
}
