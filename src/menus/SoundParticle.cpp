/*
 * Turns two events bound by name into sounds: CallMethod finds the name in its table and runs Stop
 * or Hit, which play through SoundBase.
 */
#include "menus/SoundParticle.h"

#include "platform/NamedMethods.h"
#include "sound/SoundBase.h"

void SoundParticle::Stop() { SoundBase::Play(&SoundBase::swish, 0, 1); }

void SoundParticle::Hit() { SoundBase::Play(&SoundBase::hit, 1); }

bool SoundParticle::CallMethod(std::string_view method) {
  static const platform::NamedMethods<SoundParticle> methods{{"Stop", &SoundParticle::Stop},
                                                             {"Hit", &SoundParticle::Hit}};
  return methods.Call(*this, method);
}
