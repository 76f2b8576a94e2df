#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

// The shared clip table. Every sound of the game is a one-shot on the
// AudioSource of this object, whose volume is the effects volume. The object
// survives scene loads.
//
//   SoundBase::Play(&SoundBase::winSound);
//   SoundBase::Play(&SoundBase::swish, 0);
class SoundBase : public platform::Behaviour {
 public:
  // The last SoundBase that woke; none once it is destroyed.
  static inline platform::Ref<SoundBase> Instance;

  // Clip names: file stems under assets/Sounds.
  std::string click;
  std::string bug;
  std::string bugDissapier;
  std::string pops;
  std::string boiling;
  std::string hit;
  std::string kreakWheel;
  std::string spark;
  std::string winSound;
  std::string gameOver;
  std::string scoringStar;
  std::string scoring;
  std::string alert;
  std::string aplauds;
  std::string OutOfMoves;
  std::string Boom;
  std::string black_hole;
  // Element chosen by the combo count.
  std::vector<std::string> combo;
  // Element 0 when a panel shows, 1 when it closes.
  std::vector<std::string> swish;

  // Fills every clip with the game's own sound files.
  void UseDefaultClips();

  // The shared effects source, or none without a live SoundBase.
  static platform::AudioSource* Source();
  // A one-shot on the shared source. Without a SoundBase nothing plays.
  static void Play(const std::string& clip, float volume = 1);
  static void Play(std::string SoundBase::*clip, float volume = 1);
  // An element of a clip table; an index outside it logs one line.
  static void Play(std::vector<std::string> SoundBase::*table, std::size_t index, float volume = 1);

  void Awake() override;
  void OnDestroy() override;
};
