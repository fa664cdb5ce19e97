/*
 * Describes the title loading of the buzzer quiz and leaves the running of it to RunLoading. The
 * description names the assets to load and supplies callbacks for the master request, its reply,
 * the ready message, the test that all users are ready and the exit to BQStateGameSync. The
 * callbacks fetch the managers when they run, so they hold no pointer to this state.
 */
#include "games/buzzer_quiz/flow/BQStateTitleLoading.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "games/buzzer_quiz/BQMainScene.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"
#include "games/buzzer_quiz/flow/BQStateGameSync.h"
#include "games/buzzer_quiz/views/BQTitleLoadingView.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/audio/AudioManager.h"

namespace buzzer_quiz {

// Null when there is no loading view or it is of another type.
BQTitleLoadingView* BQStateTitleLoading::TitleLoadingView() const {
  return dynamic_cast<BQTitleLoadingView*>(LoadingView());
}

void BQStateTitleLoading::OnEnable() { RunLoading(Describe()); }

void BQStateTitleLoading::SendReady(AcceptedCallback accepted) {
  NetworkManager* net = NetworkManager::Require();
  if (!net) return;
  net->BuzzerQuizReady([accepted = std::move(accepted)](const std::shared_ptr<Network>& request) {
    // Any result other than Success is reported as not accepted.
    if (accepted) accepted(request->ResultCode() == Network::NetworkResultCode::Success);
  });
}

TitleLoadingDescription BQStateTitleLoading::Describe() {
  TitleLoadingDescription d;
  d.downLoadKey = DownLoadKey;
  d.templateLabels = {"CommonPrefabs", "BQPrefabs"};
  d.soundLabel = SoundLabel;
  d.onSounds = common::AudioManager::SetLabelToSimplePlayer;
  d.background = BackgroundName;
  d.loadingViewTemplate = TitleLoadingViewTemplate;
  // Comes after the fields above and before the callbacks below, so it can replace the labels,
  // background and view template, while the callbacks are set afterwards regardless.
  if (_uiLoading) _uiLoading->DescribeIn(d);
  d.requestMaster = [](ReplyCallback reply) {
    if (NetworkManager* net = NetworkManager::Require()) net->BuzzerQuizMasterGet(std::move(reply));
  };
  d.onMaster = [](const std::string& text) {
    BQMasterManager* masters = BQMasterManager::Instance();
    // False marks the master as not loaded. The volumes are set only after a successful load, so a
    // refused reply does not change them.
    if (!masters || !masters->SetData(text)) return false;
    if (auto* audio = common::AudioManager::Instance()) {
      audio->SetDefaultBgmVolume(masters->DefaultBgmVolume());
      audio->SetDefaultSfxVolume(masters->DefaultSfxVolume());
    }
    return true;
  };
  d.alsoOnLoaded = [] {
    if (auto* users = common::UserDataManager::Instance()) users->LoadUsersImage({});
  };
  d.requestReadyAccepted = &BQStateTitleLoading::SendReady;
  d.allReady = [] {
    BQGameDataManager* data = BQGameDataManager::Instance();
    // Without a data manager the answer is false, as if users were still missing.
    return data && data->IsAllReadyUsers();
  };
  // The next state reads the game record and chooses the screen, so a device that joins a running
  // game also leaves through here.
  d.leave = [] { BQMainScene::ChangeState<BQStateGameSync>(); };
  return d;
}

}  // namespace buzzer_quiz
