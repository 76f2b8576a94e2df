/*
 * Plays clips and looping music through SDL_mixer and keeps the game's calls valid while the
 * device is still opening. One thread opens the device and leaves its result in a few members; the
 * game's side joins it in TakeOpenedDevice(), which moves state_ from Opening to Open or Silent.
 * The playing calls run Update() first, so they act on the newest state. Clips load on first use,
 * only once the state is Open, and stay cached until the destructor.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace platform {

namespace {
constexpr int kChannels = 32;
constexpr int kSampleRate = 44100;
constexpr int kChunkSamples = 1024;

// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64. The clamp matters below zero: SDL_mixer
// takes a negative volume as a query and changes nothing.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The clip's bytes, .wav first; empty when there is none.
std::string ClipBytes(const std::string& clip) {
  for (const char* extension : {".wav", ".ogg"}) {
    const std::string path = "Sounds/" + clip + extension;
    if (Resources::AssetExists(path)) return Resources::ReadAsset(path).value_or("");
  }
  return {};
}

// The reader points into `bytes` without copying, so the string must outlive whatever reads
// through it.
SDL_RWops* ReaderOf(const std::string& bytes) {
  return bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}
}  // namespace

SdlAudio::SdlAudio(bool wanted) {
  if (!wanted) return;
  opener_ = SDL_CreateThread(&SdlAudio::OpenDevice, "audio-open", this);
  if (opener_) {
    state_ = State::Opening;
    return;
  }
  // No thread to spare: open it here, as it would have been.
  OpenDevice(this);
  TakeOpenedDevice();
}

// On the opening thread: touches nothing but the device and its result.
int SdlAudio::OpenDevice(void* self) {
  auto& audio = *static_cast<SdlAudio*>(self);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    audio.openError_ = SDL_GetError();
  } else if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
    audio.openError_ = Mix_GetError();
    // Undone here because the destructor returns early unless the state is Open.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    audio.openSucceeded_ = true;
  }
  // Set last: whoever sees true in this atomic also sees the result written before it.
  audio.opened_ = true;
  return 0;
}

void SdlAudio::TakeOpenedDevice() {
  if (opener_) {
    // Returns almost at once when Update() has seen opened_; from WaitUntilOpened() it can block
    // for the whole opening.
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
  }
  if (!openSucceeded_) {
    state_ = State::Silent;
    Log("Audio: no audio device, running silent (" + openError_ + ")");
    return;
  }
  state_ = State::Open;
  if (!wantedMusic_.empty()) StartMusic(std::exchange(wantedMusic_, {}), wantedMusicVolume_);
}

void SdlAudio::Update() {
  if (state_ == State::Opening && opened_) TakeOpenedDevice();
}

void SdlAudio::WaitUntilOpened() {
  if (state_ == State::Opening) TakeOpenedDevice();
}

SdlAudio::~SdlAudio() {
  // The thread writes into this object, so it must be joined before the members go.
  WaitUntilOpened();
  if (state_ != State::Open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  // The streams are freed while musicBytes_, which they read from, still exists: members are
  // destroyed after this body.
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
    // The chunk decodes its own copy; freesrc 1 closes the reader.
    const std::string bytes = ClipBytes(clip);
    SDL_RWops* data = ReaderOf(bytes);
    it->second = data ? Mix_LoadWAV_RW(data, 1) : nullptr;
    if (!it->second) Log("Audio: cannot load clip \"" + clip + "\"");
  }
  return it->second;
}

Mix_Music* SdlAudio::Music(const std::string& clip) {
  auto [it, inserted] = music_.try_emplace(clip, nullptr);
  if (inserted) {
    // Music streams from its bytes while it plays, so they are kept.
    const std::string& bytes = musicBytes_[clip] = ClipBytes(clip);
    // A rehash of musicBytes_ moves no element, so this pointer holds as more clips are added;
    // erasing or reassigning an entry would break its stream.
    SDL_RWops* data = ReaderOf(bytes);
    it->second = data ? Mix_LoadMUS_RW(data, 1) : nullptr;
    if (!it->second) Log("Audio: cannot load music \"" + clip + "\"");
  }
  return it->second;
}

void SdlAudio::PlayOneShot(const std::string& clip, float volume, const std::string& /*source*/) {
  Update();
  if (state_ != State::Open) return;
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
  Update();
  if (state_ == State::Opening) {
    wantedMusic_ = clip;
    wantedMusicVolume_ = volume;
    return;
  }
  if (state_ == State::Open) StartMusic(clip, volume);
}

void SdlAudio::StartMusic(const std::string& clip, float volume) {
  // Set before the early return, so asking again for the track already playing changes its volume
  // without restarting it.
  Mix_VolumeMusic(MixerVolume(volume));
  if (clip == playingMusic_ && Mix_PlayingMusic()) return;
  Mix_Music* music = Music(clip);
  if (!music || Mix_PlayMusic(music, -1) != 0) return;
  playingMusic_ = clip;
}

void SdlAudio::SetMusicVolume(float volume) {
  Update();
  if (state_ == State::Opening) wantedMusicVolume_ = volume;
  if (state_ == State::Open) Mix_VolumeMusic(MixerVolume(volume));
}

void SdlAudio::StopMusic() {
  Update();
  // Cleared in the Opening state too, or the stopped music would start once the device opens.
  wantedMusic_.clear();
  if (state_ != State::Open) return;
  Mix_HaltMusic();
  playingMusic_.clear();
}

}  // namespace platform
