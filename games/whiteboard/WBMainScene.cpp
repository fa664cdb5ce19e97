#include "games/whiteboard/WBMainScene.h"

#include "engine/input/Touches.h"
#include "games/whiteboard/WBGameStateTitleLoading.h"

namespace whiteboard {

void WBMainScene::Start() {
  // Every finger reaches the touch list, so pinches work (another scene may have turned it off).
  engine::input::Touches::Of(world()).SetMultiTouchEnabled(true);
  initState(false);
  ChangeState<WBGameStateTitleLoading>();
}

}  // namespace whiteboard
