/*
 * Describes this game's loading to the shared loading base, which is handed the content labels,
 * the requests and the callbacks in one structure. The master reply is parsed here, with a fixed
 * master as the way out after repeated unreadable replies, and the last callback switches to the
 * resync state.
 */
#include "games/drawing_quiz/flow/DQStateTitleLoading.h"

#include <string>

#include "engine/Log.h"
#include "games/drawing_quiz/DQMainScene.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/data/DQMasterManager.h"
#include "games/drawing_quiz/flow/DQStateGameSync.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace drawing_quiz {

void DQStateTitleLoading::OnEnable() { RunLoading(Describe()); }

TitleLoadingDescription DQStateTitleLoading::Describe() {
  TitleLoadingDescription d;
  d.downLoadKey = DownLoadKey;
  d.templateLabels = {"CommonPrefabs", "DQPrefabs"};
  d.background = BackgroundName;
  d.loadingViewTemplate = TitleLoadingViewTemplate;
  if (_uiLoading) _uiLoading->DescribeIn(d);
  d.requestMaster = [](ReplyCallback reply) {
    if (NetworkManager* net = NetworkManager::Require())
      net->DrawingQuizMasterGet(std::move(reply));
  };
  // Counting restarts with each description, so tries from an earlier loading do not count.
  _masterTries = 0;
  engine::Ref<DQStateTitleLoading> self(this);
  // Returns true once a master is in place. With a limit of 3, two unreadable replies return false
  // and the third loads the dummy and returns true. While the master manager is absent, the result
  // is false and no try is counted.
  d.onMaster = [self](const std::string& text) {
    DQMasterManager* master = DQMasterManager::Instance();
    if (!master) return false;
    if (master->SetData(text)) return true;
    // A reply that never reads as a master must not hold the game: the fixed one stands in.
    if (self && ++self->_masterTries >= MasterTriesBeforeDummy) {
      engine::Log::Warning("DQStateTitleLoading: no readable master; the dummy master is used");
      master->SetDummyData();
      return true;
    }
    return false;
  };
  d.alsoOnLoaded = [] {
    if (auto* users = common::UserDataManager::Instance()) users->LoadUsersImage({});
  };
  d.requestReady = [](ReplyCallback reply) {
    if (NetworkManager* net = NetworkManager::Require()) net->DrawingQuizReady(std::move(reply));
  };
  // Without game data nobody counts as ready.
  d.allReady = [] {
    DQGameDataManager* data = DQGameDataManager::Instance();
    return data && data->IsAllReadyUsers();
  };
  d.leave = [] { DQMainScene::ChangeState<DQStateGameSync>(); };
  return d;
}

}  // namespace drawing_quiz
