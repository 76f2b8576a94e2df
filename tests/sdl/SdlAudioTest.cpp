// The sound device opens on its own thread, so the first frame never waits
// for it; what the game asked for meanwhile is not lost, and a missing device
// is one log line and silence.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlAudio.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

// A tenth of a second of silence, 16-bit mono at 22 050 Hz.
void WriteSilentWav(const std::filesystem::path& file) {
  constexpr uint32_t kRate = 22050, kSamples = kRate / 10;
  constexpr uint32_t kDataBytes = kSamples * 2;
  auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<char*>(&v), 2); };
  std::ofstream out(file, std::ios::binary);
  out << "RIFF";
  u32(out, 36 + kDataBytes);
  out << "WAVEfmt ";
  u32(out, 16);
  u16(out, 1);  // PCM
  u16(out, 1);  // mono
  u32(out, kRate);
  u32(out, kRate * 2);
  u16(out, 2);
  u16(out, 16);
  out << "data";
  u32(out, kDataBytes);
  const std::vector<char> silence(kDataBytes, 0);
  out.write(silence.data(), kDataBytes);
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = Resources::AssetsRoot();
    folder_ = FreshTempFolder("popsling-audio");
    std::filesystem::create_directories(folder_ / "Sounds");
    WriteSilentWav(folder_ / "Sounds" / "tune.wav");
    Resources::SetAssetsRoot(folder_);
    SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    SetLogSink({});
    Resources::SetAssetsRoot(savedRoot_);
    unsetenv("SDL_AUDIODRIVER");
    RemoveTempFolder(folder_);
  }

  std::filesystem::path folder_;
  std::filesystem::path savedRoot_;
  std::vector<std::string> log_;
};

TEST_F(SdlAudioTest, MusicAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
  SdlAudio audio(true);
  audio.PlayMusic("tune", 0.5f);
  audio.WaitUntilOpened();
  ASSERT_TRUE(audio.available());
  EXPECT_EQ(audio.playingMusic(), "tune");
  EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SdlAudioTest, MusicStoppedBeforeTheDeviceOpenedNeverStarts) {
  SdlAudio audio(true);
  audio.PlayMusic("tune", 0.5f);
  audio.StopMusic();
  audio.WaitUntilOpened();
  ASSERT_TRUE(audio.available());
  EXPECT_EQ(audio.playingMusic(), "");
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameRunsSilentAfterOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio(true);
  audio.PlayMusic("tune", 1.0f);
  audio.WaitUntilOpened();
  audio.PlayOneShot("tune", 1.0f, "");
  audio.Update();
  EXPECT_FALSE(audio.available());
  EXPECT_EQ(audio.playingMusic(), "");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].rfind("Audio: no audio device, running silent", 0), 0u) << log_[0];
}

// A game that ends while its device is still opening waits for the opening and
// closes the device: the next start opens it again and plays.
TEST_F(SdlAudioTest, AGameThatEndsWhileTheDeviceOpensLeavesItFreeForTheNext) {
  {
    SdlAudio first(true);
    first.PlayOneShot("tune", 1.0f, "");
  }
  SdlAudio next(true);
  next.PlayMusic("tune", 0.5f);
  next.WaitUntilOpened();
  ASSERT_TRUE(next.available());
  EXPECT_EQ(next.playingMusic(), "tune");
  EXPECT_TRUE(log_.empty()) << log_.front();
}

}  // namespace
}  // namespace platform
