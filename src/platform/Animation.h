#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Behaviour.h"

namespace platform {

class GameObject;

// A clip is procedural: `sample` poses the object at a time into the clip.
struct AnimationClip {
  float length = 1;
  bool loop = false;
  std::function<void(GameObject&, float seconds)> sample;
  // Called by name on the object's behaviours when a non-looping clip ends.
  std::string endEvent;
};

// Plays named clips on its object, one at a time.
class Animation : public Behaviour {
 public:
  std::string defaultClip;
  bool playAutomatically = false;

  void AddClip(std::string name, AnimationClip clip);
  bool HasClip(std::string_view name) const;
  // Starts the clip from its beginning; an empty name plays the default clip.
  bool Play(std::string_view name = {});
  void Stop();
  bool isPlaying() const { return !playing_.empty(); }
  bool IsPlaying(std::string_view name) const { return !playing_.empty() && playing_ == name; }

  void Start() override;
  void Update() override;

 private:
  std::map<std::string, AnimationClip, std::less<>> clips_;
  std::string playing_;
  float elapsed_ = 0;
};

}  // namespace platform
