#pragma once
#include "frame/scenes/MySceneBase.h"

namespace whiteboard {

// The root of the whiteboard's scene: starts its states at the loading state.
class WBMainScene : public MySceneBase<WBMainScene> {
 protected:
  void Start() override;
};

}  // namespace whiteboard
