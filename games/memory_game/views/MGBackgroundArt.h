#pragma once
#include "engine/render/Texture.h"

namespace memorygame {

// The game's background tile "BG.png", drawn in code: sky blue with rows of small pale card
// backs, laid tiled behind the screens and the share picture.
engine::render::TexturePtr DrawBackgroundTile();

}  // namespace memorygame
