/*
 * Tells the base's loading sequence what to fetch and which hooks to run. OnEnable passes it the
 * result of Describe; the hooks then lead to ShowViews once things are loaded and to Finish on the
 * way out. Finish contacts the server, plays the views out and enters the state given to
 * SetNextState, which therefore has to be set before the sequence ends.
 */
#include "games/roulette/flow/RLTStateTitleLoading.h"

#include <string>

#include "engine/GameObject.h"
#include "frame/content/ContentAssets.h"
#include "frame/content/ResourceLoader.h"
#include "frame/scenes/Template.h"
#include "games/roulette/RLTMainScene.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "games/roulette/flow/RLTStateRuleSetting.h"
#include "games/roulette/views/RLTViewTemplates.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/anim/UIAnimation.h"

namespace roulette {

void RLTStateTitleLoading::OnEnable() {
  RunLoading(Describe());
  if (StateManager* states = StateManager::Instance())
    SetNextState(states->GetState<RLTStateRuleSetting>());
}

void RLTStateTitleLoading::OnDisable() {
  TitleLoadingBase::OnDisable();
  // The logo and how to play were built here, so they are destroyed; the bar was handed in through
  // SetLoadingBar and is only hidden.
  if (_howToPlay) engine::Destroy(_howToPlay.Get());
  if (_logo) engine::Destroy(_logo.Get());
  _howToPlay = nullptr;
  _logo = nullptr;
  if (_uiLoading) _uiLoading->gameObject()->SetActive(false);
}

TitleLoadingDescription RLTStateTitleLoading::Describe() {
  using F = common::FontAssetType;
  TitleLoadingDescription d;
  d.downLoadKey = DownLoadKey;
  d.fonts = {F::NotoSansJP_Regular_SDF, F::OdibeeSans_Regular_SDF};
  d.templateLabels = {"CommonPrefabs", "RLTPrefabs"};
  d.background = BackgroundName;
  if (_uiLoading) _uiLoading->DescribeIn(d);
  // The colour master is the game's master: it comes with the content, not from the server.
  d.requestMaster = [](ReplyCallback reply) {
    // Both outcomes reply, a failed load with an empty text, so the sequence is not left waiting
    // for the master.
    ResourceLoader::LoadAssetAsync<TextAsset>(
        ColorMasterAddress,
        [reply](std::shared_ptr<TextAsset> asset) { reply(asset ? asset->text : std::string()); },
        [reply] { reply(std::string()); });
  };
  // Without the master every sector is black, but the game goes on.
  d.onMaster = [](const std::string& text) {
    if (RLTGameDataManager* data = RLTGameDataManager::Instance()) data->SetColorMaster(text);
    return true;
  };
  engine::Ref<RLTStateTitleLoading> self(this);
  d.alsoOnLoaded = [self] {
    if (self) self->ShowViews();
  };
  d.leave = [self] {
    if (self) self->Finish();
  };
  return d;
}

// Each view is built only while its ref is empty, so a second call replays the animations without
// making duplicates. A view that could not be built, or has no UIAnimation, is skipped.
void RLTStateTitleLoading::ShowViews() {
  std::vector<engine::GameObject*> roots = UIRoots();
  if (roots.empty()) return;
  auto build = [&](std::string_view name) -> engine::GameObject* {
    const auto* builder = TemplateRegistry::Find(name);
    return builder ? (*builder)(roots.front()) : nullptr;
  };
  if (!_logo) _logo = build(RLTViewTemplates::LogoTemplate);
  if (!_howToPlay) _howToPlay = build(RLTViewTemplates::HowToPlayTemplate);
  for (engine::GameObject* go : {_logo.Get(), _howToPlay.Get()})
    if (auto* animation = go ? go->GetComponent<UIAnimation>() : nullptr)
      animation->PlayEnableAnimation();
}

// Both commands go out with an empty callback, so leaving does not wait for the server's answer.
// The owner's JSON is empty if no record exists yet; RLTStateRuleSetting makes one on entry.
void RLTStateTitleLoading::Finish() {
  if (NetworkManager* net = NetworkManager::Instance()) {
    if (common::UserDataManager::IsOwner()) {
      if (RLTGameDataManager* data = RLTGameDataManager::Instance())
        net->RLTEditRule(data->GameDataJson(), {});
    } else {
      net->RLTRequestGameData({});
    }
  }
  if (_uiLoading && _uiLoading->gameObject()->ActiveInHierarchy())
    _uiLoading->PlayDisableAnimation();
  if (auto* logo = _logo ? _logo->GetComponent<UIAnimation>() : nullptr)
    logo->PlayDisableAnimation();
  engine::Ref<RLTStateTitleLoading> self(this);
  // Runs when the how to play view has finished its disable animation; the bar and logo are not
  // waited for.
  auto leave = [self] {
    if (!self) return;
    if (StateManager* states = StateManager::Instance())
      if (StateBase* next = self->NextState()) states->ChangeState(next);
  };
  if (auto* howTo = _howToPlay ? _howToPlay->GetComponent<UIAnimation>() : nullptr) {
    // Set before playing, so that the completion cannot be missed.
    howTo->_disableComplete = leave;
    howTo->PlayDisableAnimation();
  } else {
    // With nothing to animate, no completion would ever come, so the state changes at once.
    leave();
  }
}

}  // namespace roulette
