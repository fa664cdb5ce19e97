#pragma once
#include "engine/render/Texture.h"

namespace work_timer {

// The two backgrounds, drawn in code: the work phase's and the rest phase's.
inline constexpr const char* BackgroundWork = "BG_26_a.png";
inline constexpr const char* BackgroundRest = "BG_26_b.png";

engine::render::TexturePtr DrawWorkBackground();
engine::render::TexturePtr DrawRestBackground();
// Puts both under their names in the background manager, once per run.
void CacheBackgrounds();

}  // namespace work_timer
