// The phone's services as the desktop build compiles them: log lines reach
// SDL's log (logcat on Android), links still pass the scheme check first.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/sdl/SdlServices.h"

namespace {

// Kept outside the test because SDL takes a plain function pointer for its log output, which
// cannot capture a local.
std::vector<std::string> sdlLines;

void CatchSdlLine(void*, int, SDL_LogPriority, const char* message) {
  sdlLines.emplace_back(message);
}

TEST(SdlServices, LogLinesGoToSdlsLogAndOnlyWebAndStoreLinksAreHandedOn) {
  SDL_LogOutputFunction savedOutput = nullptr;
  void* savedData = nullptr;
  SDL_LogGetOutputFunction(&savedOutput, &savedData);
  SDL_LogSetOutputFunction(CatchSdlLine, nullptr);
  sdlLines.clear();
  platform::UseSdlServices();
  std::vector<std::string> handedOn;
  // Set after UseSdlServices so that this recorder is the opener in force; it holds handedOn by
  // reference.
  platform::Application::SetSystemUrlOpener([&](const std::string& url) {
    handedOn.push_back(url);
    return true;
  });

  platform::Log("Sprites: cannot load \"x\", drawing a placeholder");
  // Of these five only the first two are expected through, the space in the first unchanged.
  for (const char* url : {"https://example.org/a b", "market://details?id=x", "file:///etc/passwd",
                          "javascript:alert(1)", "intent://x"}) {
    platform::Application::OpenURL(url);
  }

  // Undone before the assertions: a failed ASSERT returns at once and would leave the opener
  // pointing at a dead handedOn.
  platform::SetLogSink({});
  platform::Application::SetSystemUrlOpener({});
  SDL_LogSetOutputFunction(savedOutput, savedData);
  // Must be an ASSERT, since indexing an empty vector below is undefined.
  ASSERT_FALSE(sdlLines.empty());
  EXPECT_EQ(sdlLines[0], "Sprites: cannot load \"x\", drawing a placeholder");
  EXPECT_EQ(handedOn,
            (std::vector<std::string>{"https://example.org/a b", "market://details?id=x"}));
}

}  // namespace
