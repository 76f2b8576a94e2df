/*
 * Registers two stateless callbacks that pass log lines and links on to SDL.
 */
#include "platform/sdl/SdlServices.h"

#include <SDL.h>

#include <string>

#include "platform/Application.h"
#include "platform/Log.h"

namespace platform {

void UseSdlServices() {
  // The explicit length is needed because a string_view need not end in a null.
  SetLogSink(
      [](std::string_view line) { SDL_Log("%.*s", static_cast<int>(line.size()), line.data()); });
  // SDL_OpenURL returns 0 on success, so 0 becomes true and -1 false.
  Application::SetSystemUrlOpener(
      [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}

}  // namespace platform
