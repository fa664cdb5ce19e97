#pragma once
// What the games' result states share: the three buttons of the result screen and the share
// composer with the game's background.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "frame/data/ApplicationDataManager.h"
#include "ui/share/ShareController.h"

namespace common {

// Share and play again go to the state while it lives, other games opens the host's content
// list; an observer gets no buttons (`hideButtons`).
template <class State, class Screen>
void InitResultButtons(State* state, Screen& screen, void (Screen::*hideButtons)()) {
  engine::Ref<State> self(state);
  screen.Init(
      [self](const ShareController::Param& request) {
        if (self) self->OnClickShare(request);
      },
      [self] {
        if (self) self->OnClickPlayAgain();
      },
      [] {
        if (auto* bridge = UnityMessageManagerWrapper::Instance()) bridge->ShowNextContentList();
      });
  auto* app = ApplicationDataManager::Instance();
  if (app && app->IsObserver()) (screen.*hideButtons)();
}

// The share composer of a result: the "ShareController" template (or one built in code when
// the content has none), the game's background tiled over it once loaded, then `onLoaded`.
ShareController* MakeResultShare(const std::string& background, std::function<void()> onLoaded);

}  // namespace common
