#pragma once
#include "ui/audio/AudioPlayerBase.h"

namespace common {

// The silent player: every call is accepted and does nothing.
class AudioEmptyPlayer : public AudioPlayerBase {};

}  // namespace common
