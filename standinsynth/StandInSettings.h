#pragma once

#include "StandInParameters.h"

namespace Orvane::StandIn
{
// The applied preset's values, in the units of StandInParameters.h.
struct SStandInSettings
{
    float mLevel = kDefaultLevel;
    float mDelay = kDefaultDelay;
    float mAttack = kDefaultAttack;
    float mDecay = kDefaultDecay;
    float mSustain = kDefaultSustain;
    float mRelease = kDefaultRelease;
};

// Identifier of the message that carries settings from the controller to the processor.
inline constexpr const char* kSettingsMessageId = "StandInSettings";
}
