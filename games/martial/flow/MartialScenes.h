#pragma once

namespace martial {

// Registers the "MartialScene" builder (scene root with martial's facade and dummy players,
// the title-loading and game states) and the templates of the screens and the flow.
// Safe to call more than once.
void RegisterScenes();

}  // namespace martial
