#pragma once
#include <cstdint>
#include <string>

#include "engine/Math.h"

class PlayerIcon;
namespace engine {
class GameObject;
}

namespace zorbek {

// The round user pictures of the play screens: a disc frame with the picture (or the
// silhouette while none is loaded) inside.
struct ZBKIcon {
  static PlayerIcon* Make(engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                          float size);
  // The session user's picture on the icon; none when it was not loaded.
  static void Show(PlayerIcon* icon, int32_t userID);
};

}  // namespace zorbek
