#pragma once

#include "platform/Behaviour.h"

// A pot variant that scene data may carry; it has no fields and no effect.
class HotPot : public platform::Behaviour {};
