#pragma once

namespace platform {

// A phone's way of the app's services, through SDL: log lines to SDL_Log
// (Android's logcat) and links to SDL_OpenURL (the system's browser or store).
// The window turns them on on Android; the desktop keeps stderr and its own
// opener, which passes the link as one argument.
void UseSdlServices();

}  // namespace platform
