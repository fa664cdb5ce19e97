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
  d.onMaster = [](const std::string& text) {
    engine::Log::Info("master json:" + text);
    DQMasterManager* master = DQMasterManager::Instance();
    return master && master->SetData(text);
  };
  d.alsoOnLoaded = [] {
    if (auto* users = common::UserDataManager::Instance()) users->LoadUsersImage({});
  };
  d.requestReady = [](ReplyCallback reply) {
    if (NetworkManager* net = NetworkManager::Require()) net->DrawingQuizReady(std::move(reply));
  };
  d.allReady = [] {
    DQGameDataManager* data = DQGameDataManager::Instance();
    return data && data->IsAllReadyUsers();
  };
  d.leave = [] { DQMainScene::ChangeState<DQStateGameSync>(); };
  return d;
}

}  // namespace drawing_quiz
