#include "games/whiteboard/WBMainScene.h"

#include "games/whiteboard/WBGameStateTitleLoading.h"

namespace whiteboard {

void WBMainScene::Start() {
  // Multi-touch is always on here: every finger reaches the touch list, so pinches work.
  initState(false);
  ChangeState<WBGameStateTitleLoading>();
}

}  // namespace whiteboard
