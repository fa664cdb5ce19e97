#pragma once
// What a game's title loading is, for the one sequence of TitleLoadingBase. A game's
// title-loading state fills it and runs it when it is switched on:
//
//   void BQStateTitleLoading::OnEnable() {
//     TitleLoadingDescription d;
//     d.downLoadKey = "BQDownLoad";
//     d.templateLabels = {"CommonPrefabs", "BQPrefabs"};
//     d.soundLabel = "BQSounds";
//     d.background = "BG_16_a.png";
//     d.loadingViewTemplate = "BQTitleLoadingView";
//     d.requestMaster = [](auto reply) { NetworkManager::Instance()->BuzzerQuizMasterGet(reply); };
//     d.onMaster = [](const std::string& text) { return BQMasterManager::Instance()->SetData(text);
//     }; d.requestReady = [](auto reply) { NetworkManager::Instance()->BuzzerQuizReady(reply); };
//     d.allReady = [] { return BQGameDataManager::Instance()->IsAllReadyUsers(); };
//     d.leave = [] { BQMainScene::ChangeState<BQStateGameSync>(); };
//     RunLoading(std::move(d));
//   }
//
// Whatever is left empty is skipped: no download, no sounds, no "ready" (then nobody is
// awaited), no master (then it counts as loaded).
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "frame/content/FontAssetType.h"

namespace engine {
class GameObject;
}

using ReplyCallback = std::function<void(const std::string&)>;
// Whether the server accepted a request (its status and members, not whether it sent a body).
using AcceptedCallback = std::function<void(bool accepted)>;

struct TitleLoadingDescription {
  // The content label downloaded first; empty for none.
  std::string downLoadKey;
  std::vector<common::FontAssetType> fonts = {common::FontAssetType::NotoSansJP_Regular_SDF,
                                              common::FontAssetType::OdibeeSans_Regular_SDF,
                                              common::FontAssetType::GenJyuuGothic_Medium_SDF};
  // Template labels, loaded in this order after the fonts.
  std::vector<std::string> templateLabels;
  // The sound label, loaded last; empty for none. onSounds gets the loaded label.
  std::string soundLabel;
  std::function<void(const std::string& label)> onSounds;
  // Shown at native size, and instantiated under the state's first UI root, once the assets
  // are in.
  std::string background;
  std::string loadingViewTemplate;
  // The progress bar's object (with a slider below it), and its show and hide animations.
  engine::Ref<engine::GameObject> bar;
  std::function<void()> playBarEnter;
  std::function<void()> playBarExit;

  // The master request; onMaster takes the reply and says whether it was usable (an unusable
  // one is asked again after RetrySeconds).
  std::function<void(ReplyCallback)> requestMaster;
  std::function<bool(const std::string&)> onMaster;
  // Runs beside the master request (the players' icons, say).
  std::function<void()> alsoOnLoaded;
  // The "ready" request, sent once the bar is full (again after a failed reply).
  std::function<void(ReplyCallback)> requestReady;
  // The same request judged by its result rather than its text: an empty 2xx reply is accepted.
  // Used instead of requestReady when set.
  std::function<void(AcceptedCallback)> requestReadyAccepted;
  bool SendsReady() const { return requestReady || requestReadyAccepted; }
  // A game that reports ready by itself keeps the bar's last `readyShare` until `selfReady`
  // holds, so a full bar means this client is ready.
  float readyShare = 0;
  std::function<bool()> selfReady;
  // What "done" means besides bar, assets and master: every player is ready.
  std::function<bool()> allReady;
  // Where the game goes once loading is done (after the "launch" log).
  std::function<void()> leave;
};
