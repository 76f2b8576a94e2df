/*
 * Steps one procedural clip at a time by adding up frame time and asking the clip to pose the
 * object at the resulting moment. playing_ holds the key of the current clip and is empty when
 * nothing plays. Play poses the object at time 0 at once, without waiting for the next Update.
 */
#include "platform/Animation.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

void Animation::AddClip(std::string name, AnimationClip clip) {
  // The first clip added becomes the default unless one was set; the name is copied here before
  // the next line moves it away.
  if (defaultClip.empty()) defaultClip = name;
  clips_[std::move(name)] = std::move(clip);
}

bool Animation::HasClip(std::string_view name) const { return clips_.count(name) > 0; }

bool Animation::Play(std::string_view name) {
  if (name.empty()) name = defaultClip;
  auto it = clips_.find(name);
  if (it == clips_.end()) return false;
  playing_ = it->first;
  elapsed_ = 0;
  if (it->second.sample) it->second.sample(gameObject(), 0);
  return true;
}

void Animation::Stop() { playing_.clear(); }

void Animation::Start() {
  if (playAutomatically && !isPlaying()) Play();
}

void Animation::Update() {
  if (playing_.empty()) return;
  auto it = clips_.find(playing_);
  if (it == clips_.end()) return Stop();
  const AnimationClip& clip = it->second;
  elapsed_ += Engine::Get().deltaTime();
  bool ended = !clip.loop && elapsed_ >= clip.length;
  // A looping clip of length 2 at 4.5 seconds is posed at 0.5; one that does not loop is posed
  // exactly at its length when it ends.
  float t = clip.loop && clip.length > 0 ? std::fmod(elapsed_, clip.length)
                                         : std::min(elapsed_, clip.length);
  if (clip.sample) clip.sample(gameObject(), t);
  if (!ended) return;
  // The name is copied and playing_ cleared before the message goes out, so a handler can replace
  // this clip or start another without its change being undone.
  std::string endEvent = clip.endEvent;
  playing_.clear();
  if (!endEvent.empty()) gameObject().SendMessage(endEvent);
}

}  // namespace platform
