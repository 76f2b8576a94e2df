#pragma once

#include "platform/Behaviour.h"

// A behaviour the scene may carry; it does nothing.
class MoveUp : public platform::Behaviour {};
