#pragma once
#include "engine/render/Texture.h"

namespace quorvel {

// The game's background, drawn in code: a warm vertical gradient with soft speech bubbles.
engine::render::TexturePtr DrawBackground();

}  // namespace quorvel
