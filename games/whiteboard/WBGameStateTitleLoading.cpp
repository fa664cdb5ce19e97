#include "games/whiteboard/WBGameStateTitleLoading.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/AssetManager.h"
#include "frame/FirebaseAnalytics.h"
#include "frame/Template.h"
#include "frame/Util.h"
#include "games/whiteboard/WBDrawingManager.h"
#include "games/whiteboard/WBGameDataManager.h"
#include "games/whiteboard/WBGameStateMain.h"
#include "games/whiteboard/WBMainScene.h"
#include "server/NetworkManager.h"

namespace whiteboard {

void WBGameStateTitleLoading::OnEnable() {
  _historyReceived = false;
  Init();
  if (!WBGameDataManager::Instance()) {
    if (const auto* builder = TemplateRegistry::Find(WBGameDataManager::TemplateName)) {
      if (engine::GameObject* manager = (*builder)(nullptr))
        common::Util::MoveGameObjectToManagerScene(manager);
    } else {
      engine::Log::Error(std::string("no template ") + WBGameDataManager::TemplateName);
    }
  }
  engine::Ref<WBGameStateTitleLoading> self(this);
  LoadCore({}, [self] {
    if (self) self->RequestHistory();
  });
  SetOnComplete([] {
    FirebaseAnalytics::ContentView::LogLaunch();
    WBMainScene::ChangeState<WBGameStateMain>();
  });
}

void WBGameStateTitleLoading::OnDisable() { _retry.Dispose(); }

void WBGameStateTitleLoading::LoadAddressableAssets(std::function<void()> onComplete) {
  common::AssetManager* assets = common::AssetManager::Instance();
  if (!assets) {
    if (onComplete) onComplete();
    return;
  }
  using F = common::FontAssetType;
  assets->LoadTmpFont({F::NotoSansJP_Regular_SDF, F::OdibeeSans_Regular_SDF},
                      std::move(onComplete));
}

void WBGameStateTitleLoading::RequestHistory() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<WBGameStateTitleLoading> self(this);
  net->WhiteboardGetHistory(
      WBHistoryInData{}, [self](const std::optional<WBHistoryOutData>& reply) {
        if (!self) return;
        if (!reply) {
          engine::Log::Warning("whiteboard: no history read; asking again");
          self->_retry = engine::rx::Timer(HistoryRetrySeconds, [self] {
                           if (self) self->RequestHistory();
                         }).AddTo(self.Get());
          return;
        }
        if (!reply->whiteboard_events.empty()) {
          engine::Log::Info("historyData count:" + std::to_string(reply->whiteboard_events.size()));
          if (auto* drawing = WBDrawingManager::Instance()) drawing->Restore(*reply);
        } else {
          engine::Log::Info("no historyData");
        }
        self->_historyReceived = true;
      });
}

}  // namespace whiteboard
