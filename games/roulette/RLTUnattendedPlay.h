#pragma once
#include <string>
#include <vector>

namespace roulette {

// The sample wheel: ramen, sushi, curry... in the display language.
std::vector<std::string> SampleItems();

// The owner's part with nobody at the screen: fills the wheel with the sample items through
// the owner's own edit flows, decides, and spins once. Called after each frame; true once the
// wheel has been spun.
bool PlayUnattended(const std::vector<int>& rules);

}  // namespace roulette
