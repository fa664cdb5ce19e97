/*
 * Prepares the whiteboard before its main state: makes sure the tool data manager exists, then
 * runs the loading sequence with this state's callbacks. RequestHistory keeps the typed history in
 * a member and gives the sequence only a short text as the sign of success. OnHistory then takes
 * the history from that member, restores it into the drawing and lets the sequence go on.
 */
#include "games/whiteboard/WBGameStateTitleLoading.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/util/IfAlive.h"
#include "frame/scenes/Template.h"
#include "frame/states/TitleLoadingDescription.h"
#include "frame/util/Util.h"
#include "games/whiteboard/WBDrawingManager.h"
#include "games/whiteboard/WBGameDataManager.h"
#include "games/whiteboard/WBGameStateMain.h"
#include "games/whiteboard/WBMainScene.h"
#include "server/NetworkManager.h"

namespace whiteboard {

void WBGameStateTitleLoading::OnEnable() {
  // Built only when there is no instance yet, so coming back to this scene keeps the existing
  // manager and its tool choice.
  if (!WBGameDataManager::Instance()) {
    if (const auto* builder = TemplateRegistry::Find(WBGameDataManager::TemplateName)) {
      if (engine::GameObject* manager = (*builder)(nullptr))
        common::Util::MoveGameObjectToManagerScene(manager);
    } else {
      engine::Log::Error(std::string("no template ") + WBGameDataManager::TemplateName);
    }
  }
  TitleLoadingDescription d;
  d.fonts = {common::FontAssetType::NotoSansJP_Regular_SDF,
             common::FontAssetType::OdibeeSans_Regular_SDF};
  d.requestMaster = common::IfAlive(this, &WBGameStateTitleLoading::RequestHistory);
  engine::Ref<WBGameStateTitleLoading> self(this);
  d.onMaster = [self](const std::string& reply) { return self && self->OnHistory(reply); };
  d.leave = [] { WBMainScene::ChangeState<WBGameStateMain>(); };
  RunLoading(std::move(d));
}

void WBGameStateTitleLoading::RequestHistory(ReplyCallback reply) {
  NetworkManager* net = NetworkManager::Require();
  if (!net) return;
  net->WhiteboardGetHistory(
      WBHistoryInData{},
      common::IfAlive(this, [reply](WBGameStateTitleLoading& self,
                                    const std::optional<WBHistoryOutData>& history) {
        // Stored before the reply is passed on, because the sequence's onMaster callback reads the
        // member and not the text.
        self._history = history;
        // The sequence reads an empty text as a failed reply and asks again.
        reply(history ? "{}" : "");
      }));
}

bool WBGameStateTitleLoading::OnHistory(const std::string&) {
  // False tells the sequence that there is no history to go on with; an empty board still has one
  // and returns true.
  if (!_history) return false;
  if (!_history->whiteboard_events.empty()) {
    engine::Log::Info("historyData count:" + std::to_string(_history->whiteboard_events.size()));
    if (auto* drawing = WBDrawingManager::Require()) drawing->Restore(*_history);
  } else {
    engine::Log::Info("no historyData");
  }
  // Restore has already read the events, so the held reply is let go.
  _history.reset();
  return true;
}

}  // namespace whiteboard
