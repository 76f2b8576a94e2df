#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace platform {

namespace {
constexpr int kChannels = 32;
constexpr int kSampleRate = 44100;
constexpr int kChunkSamples = 1024;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The clip's file, .wav first; empty when there is none.
std::filesystem::path ClipFile(const std::string& clip) {
  std::error_code ec;
  for (const char* extension : {".wav", ".ogg"}) {
    auto file = Resources::AssetPath("Sounds/" + clip + extension);
    if (std::filesystem::exists(file, ec)) return file;
  }
  return {};
}
}  // namespace

SdlAudio::SdlAudio(bool wanted) {
  if (!wanted) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("Audio: no audio device, running silent (") + SDL_GetError() + ")");
    return;
  }
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
    Log(std::string("Audio: no audio device, running silent (") + Mix_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  for (auto& [name, music] : music_) {
    if (music) Mix_FreeMusic(music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
  auto [it, inserted] = chunks_.try_emplace(clip, nullptr);
  if (inserted) {
    std::filesystem::path file = ClipFile(clip);
    it->second = file.empty() ? nullptr : Mix_LoadWAV(file.string().c_str());
    if (!it->second) Log("Audio: cannot load clip \"" + clip + "\"");
  }
  return it->second;
}

Mix_Music* SdlAudio::Music(const std::string& clip) {
  auto [it, inserted] = music_.try_emplace(clip, nullptr);
  if (inserted) {
    std::filesystem::path file = ClipFile(clip);
    it->second = file.empty() ? nullptr : Mix_LoadMUS(file.string().c_str());
    if (!it->second) Log("Audio: cannot load music \"" + clip + "\"");
  }
  return it->second;
}

void SdlAudio::PlayOneShot(const std::string& clip, float volume, const std::string& /*source*/) {
  if (!open_) return;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // The volume is set before the sound starts, so its first samples are right.
  // With every channel busy the sound is dropped, as a crowded mix would anyway.
  for (int channel = 0; channel < kChannels; ++channel) {
    if (Mix_Playing(channel)) continue;
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
    return;
  }
}

void SdlAudio::PlayMusic(const std::string& clip, float volume) {
  if (!open_) return;
  Mix_VolumeMusic(MixerVolume(volume));
  if (clip == playingMusic_ && Mix_PlayingMusic()) return;
  Mix_Music* music = Music(clip);
  if (!music || Mix_PlayMusic(music, -1) != 0) return;
  playingMusic_ = clip;
}

void SdlAudio::SetMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(MixerVolume(volume));
}

void SdlAudio::StopMusic() {
  if (!open_) return;
  Mix_HaltMusic();
  playingMusic_.clear();
}

}  // namespace platform
