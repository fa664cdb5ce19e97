#pragma once
#include <vector>

#include "games/martial/sound/MAR_Sound.h"

namespace martial {

// Martial's effects and music, generated in code: each effect name the game plays gets a short
// tone of its own character (a thud for hits, a sweep for swishes, a chime for stars) and the
// table volume it is played at.
struct MAR_SoundBank {
  static std::vector<MAR_Sound> Effects();
  static std::vector<MAR_Sound> Music();
};

}  // namespace martial
