#include "games/roulette/flow/RLTStateTitleLoading.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Slider.h"
#include "frame/AssetManager.h"
#include "frame/ContentAssets.h"
#include "frame/DownLoadManager.h"
#include "frame/DownLoader.h"
#include "frame/FirebaseAnalytics.h"
#include "frame/ResourceLoader.h"
#include "frame/Template.h"
#include "games/roulette/RLTMainScene.h"
#include "games/roulette/data/RLTGameDataManager.h"
#include "games/roulette/flow/RLTStateRuleSetting.h"
#include "games/roulette/views/RLTViewTemplates.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/anim/UIAnimation.h"

namespace roulette {

void RLTStateTitleLoading::OnEnable() {
  Init();
  SetProgress(0);
  _masterLoaded = false;
  if (StateManager* states = StateManager::Instance())
    SetNextState(states->GetState<RLTStateRuleSetting>());
  engine::Ref<RLTStateTitleLoading> self(this);
  LoadCore(
      [self] {
        if (!self) return;
        self->ShowViews();
        self->SetProgress(AssetLoadedProgress);
      },
      // The master-loaded step, one frame after the assets.
      [self] {
        if (self) self->_masterLoaded = true;
      });
  SetOnComplete([self] {
    if (self) self->Finish();
  });
  if (_uiLoading) _uiLoading->gameObject()->SetActive(true);
  ShowProgress(0);
  StartLoadingBar(
      [self]() -> float {
        return self && self->_downLoader ? self->_downLoader->PercentComplete() : 0.0f;
      },
      {},
      [self](float progress) {
        if (self) self->ShowProgress(progress);
      });
}

void RLTStateTitleLoading::OnStartAnimationComplete() {
  TitleLoadingBase::OnStartAnimationComplete();
  if (_uiLoading && !IsBarFull()) _uiLoading->PlayEnableAnimation();
}

void RLTStateTitleLoading::OnDisable() {
  StopLoadingBar();
  _downLoaded.Disconnect();
  if (_howToPlay) engine::Destroy(_howToPlay.Get());
  if (_logo) engine::Destroy(_logo.Get());
  _howToPlay = nullptr;
  _logo = nullptr;
  if (_uiLoading) _uiLoading->gameObject()->SetActive(false);
}

void RLTStateTitleLoading::ShowProgress(float progress) {
  engine::ui::Slider* slider = _uiLoading ? _uiLoading->LoadingBar() : nullptr;
  if (slider) slider->SetValue(progress * slider->maxValue());
}

bool RLTStateTitleLoading::IsLoadCompleteSub() {
  return IsBarFull() && AssetLoaded() && _masterLoaded;
}

void RLTStateTitleLoading::LoadAddressableAssets(std::function<void()> onComplete) {
  common::DownLoadManager* downloads = common::DownLoadManager::Instance();
  if (!downloads) {
    engine::Log::Warning("DL Failed 例外エラー LoadAssetsでDLを試みる");
    LoadAssets(std::move(onComplete));
    return;
  }
  _downLoader = downloads->DownLoad(DownLoadKey, false);
  engine::Ref<RLTStateTitleLoading> self(this);
  _downLoaded = _downLoader->Completed().Connect(
      [self, onComplete = std::move(onComplete)](common::DownLoader& loader) {
        if (!self) return;
        auto held = self->_downLoader;
        self->_downLoader.reset();
        // A failed download still loads what it can and goes on.
        if (loader.Status() == common::DownLoader::DownLoadStatus::Failed)
          engine::Log::Warning("DL Failed LoadAssetsでDLを試みる");
        else if (loader.Status() != common::DownLoader::DownLoadStatus::Succeeded)
          engine::Log::Warning("DL Failed 例外エラー LoadAssetsでDLを試みる");
        self->LoadAssets([held, onComplete] {
          if (held) held->ReleaseHandle();
          if (onComplete) onComplete();
        });
      });
}

void RLTStateTitleLoading::LoadAssets(std::function<void()> onComplete) {
  common::AssetManager* assets = common::AssetManager::Instance();
  auto colours = [onComplete] {
    ResourceLoader::LoadAssetAsync<TextAsset>(
        ColorMasterAddress,
        [onComplete](std::shared_ptr<TextAsset> asset) {
          if (RLTGameDataManager* data = RLTGameDataManager::Instance())
            if (asset) data->SetColorMaster(asset->text);
          if (onComplete) onComplete();
        },
        // Without the master every sector is black, but the game goes on.
        [onComplete] {
          if (onComplete) onComplete();
        });
  };
  if (!assets) {
    colours();
    return;
  }
  using F = common::FontAssetType;
  assets->LoadTmpFont({F::NotoSansJP_Regular_SDF, F::OdibeeSans_Regular_SDF}, [colours] {
    common::AssetManager* assets = common::AssetManager::Instance();
    if (!assets) return colours();
    assets->LoadAssetByLabel<Template>("RLTPrefabs", colours);
  });
}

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

void RLTStateTitleLoading::Finish() {
  if (NetworkManager* net = NetworkManager::Instance()) {
    if (common::UserDataManager::IsOwner()) {
      if (RLTGameDataManager* data = RLTGameDataManager::Instance())
        net->RLTEditRule(data->GameDataJson(), {});
    } else {
      net->RLTRequestGameData({});
    }
  }
  FirebaseAnalytics::ContentView::LogLaunch();
  if (_uiLoading && _uiLoading->gameObject()->ActiveInHierarchy())
    _uiLoading->PlayDisableAnimation();
  if (auto* logo = _logo ? _logo->GetComponent<UIAnimation>() : nullptr)
    logo->PlayDisableAnimation();
  engine::Ref<RLTStateTitleLoading> self(this);
  auto leave = [self] {
    if (!self) return;
    if (StateManager* states = StateManager::Instance())
      if (StateBase* next = self->NextState()) states->ChangeState(next);
  };
  if (auto* howTo = _howToPlay ? _howToPlay->GetComponent<UIAnimation>() : nullptr) {
    howTo->_disableComplete = leave;
    howTo->PlayDisableAnimation();
  } else {
    leave();
  }
}

}  // namespace roulette
