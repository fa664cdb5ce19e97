#include "games/buzzer_quiz/flow/BQStateTitleLoading.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Slider.h"
#include "frame/ApplicationDataManager.h"
#include "frame/AssetManager.h"
#include "frame/BackgroundManager.h"
#include "frame/DownLoadManager.h"
#include "frame/DownLoader.h"
#include "frame/FirebaseAnalytics.h"
#include "frame/Template.h"
#include "frame/Util.h"
#include "games/buzzer_quiz/BQMainScene.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"
#include "games/buzzer_quiz/flow/BQStateGameSync.h"
#include "games/buzzer_quiz/views/BQTitleLoadingView.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/anim/UILoadingBar.h"
#include "ui/audio/AudioManager.h"

namespace buzzer_quiz {

namespace {
bool IsObserverRun() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}

// A reply the request layer ended as a failure: no text, an "errors" reply or "ok": false.
bool IsFailedReply(const std::string& text) {
  if (text.empty()) return true;
  nlohmann::json reply = engine::json::ParseObject(text);
  if (reply.contains("errors")) return true;
  auto ok = reply.find("ok");
  return ok != reply.end() && ok->is_boolean() && !ok->get<bool>();
}
}  // namespace

void BQStateTitleLoading::ShowProgress(float progress) {
  engine::ui::Slider* slider = _uiLoading ? _uiLoading->LoadingBar() : nullptr;
  if (slider) slider->SetValue(progress * slider->maxValue());
}

void BQStateTitleLoading::SetBarActive(bool active) {
  if (_uiLoading) _uiLoading->gameObject()->SetActive(active);
}

void BQStateTitleLoading::OnEnable() {
  Init();
  SetProgress(0);
  _masterLoaded = false;
  _readyDone = false;
  _retries.Clear();
  engine::Ref<BQStateTitleLoading> self(this);
  LoadCore(
      [self] {
        if (self) self->OnLoaded();
      },
      [self] {
        if (self) self->OnLoadComplete();
      });
  SetOnComplete([self] {
    if (self) self->Leave();
  });
  SetBarActive(true);
  ShowProgress(0);
  StartLoadingBar(
      [self]() -> float {
        if (!self || !self->_downLoader) return 0;
        return self->_downLoader->PercentComplete();
      },
      [self] {
        if (self) self->OnBarFull();
      },
      [self](float progress) {
        if (self) self->ShowProgress(progress);
      });
}

void BQStateTitleLoading::OnDisable() {
  StopLoadingBar();
  _retries.Clear();
  _downLoaded.Disconnect();
  if (_titleLoadingView) engine::Destroy(_titleLoadingView->gameObject());
  _titleLoadingView.Reset();
}

void BQStateTitleLoading::LoadAddressableAssets(std::function<void()> onComplete) {
  common::DownLoadManager* downloads = common::DownLoadManager::Instance();
  if (!downloads) {
    engine::Log::Warning("DL Failed 例外エラー LoadAssetsでDLを試みる");
    LoadAssets(std::move(onComplete));
    return;
  }
  _downLoader = downloads->DownLoad(DownLoadKey, false);
  engine::Ref<BQStateTitleLoading> self(this);
  _downLoaded = _downLoader->Completed().Connect(
      [self, onComplete = std::move(onComplete)](common::DownLoader& loader) {
        if (!self) return;
        auto held = self->_downLoader;
        self->_downLoader.reset();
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

void BQStateTitleLoading::LoadAssets(std::function<void()> onComplete) {
  common::AssetManager* assets = common::AssetManager::Instance();
  if (!assets) {
    if (onComplete) onComplete();
    return;
  }
  engine::Ref<BQStateTitleLoading> self(this);
  using F = common::FontAssetType;
  assets->LoadTmpFont(
      {F::NotoSansJP_Regular_SDF, F::OdibeeSans_Regular_SDF, F::GenJyuuGothic_Medium_SDF},
      [self, onComplete] {
        auto* assets = common::AssetManager::Instance();
        if (!self || !assets) return;
        assets->LoadAssetByLabel<Template>("CommonPrefabs", [self, onComplete] {
          auto* assets = common::AssetManager::Instance();
          if (!self || !assets) return;
          assets->LoadAssetByLabel<Template>("BQPrefabs", [self, onComplete] {
            auto* assets = common::AssetManager::Instance();
            if (!self || !assets) return;
            assets->LoadAssetByLabel<engine::audio::AudioClip>("BQSounds", [self, onComplete] {
              auto* assets = common::AssetManager::Instance();
              if (!self || !assets) return;
              if (TemplatePtr presets = assets->GetAssetByName("TMPMaterialPresetManager"))
                if (engine::GameObject* go = presets->Instantiate())
                  common::Util::MoveGameObjectToManagerScene(go);
              if (auto* audio = common::AudioManager::Instance())
                if (auto clips = assets->GetAssetsByLabel<engine::audio::AudioClip>("BQSounds"))
                  audio->SetAudioAssetsToSimplePlayer(*clips);
              if (onComplete) onComplete();
            });
          });
        });
      });
}

void BQStateTitleLoading::OnLoaded() {
  if (auto* background = BackgroundManager::Instance())
    background->ShowBackground(BackgroundName, true);
  common::AssetManager* assets = common::AssetManager::Instance();
  TemplatePtr view = assets ? assets->GetAssetByName(TitleLoadingViewTemplate) : nullptr;
  std::vector<engine::GameObject*> roots = UIRoots();
  engine::GameObject* parent = roots.empty() ? gameObject() : roots.front();
  if (view && !_titleLoadingView)
    if (engine::GameObject* go = view->Instantiate(parent))
      _titleLoadingView = go->GetComponent<BQTitleLoadingView>();
  if (_titleLoadingView) _titleLoadingView->PlayTitleEnableAnimation();
  SetProgress(AssetLoadedProgress);
}

void BQStateTitleLoading::OnLoadComplete() {
  RequestMaster();
  if (auto* users = common::UserDataManager::Instance()) users->LoadUsersImage({});
}

void BQStateTitleLoading::RequestMaster() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<BQStateTitleLoading> self(this);
  net->BuzzerQuizMasterGet([self](const std::string& text) {
    if (self) self->OnMasterReply(text);
  });
}

void BQStateTitleLoading::OnMasterReply(const std::string& text) {
  engine::Log::Info("master json:" + text);
  BQMasterManager* masters = BQMasterManager::Instance();
  if (!masters || !masters->SetData(text)) {
    // Nothing to offer on the rule screens: keep waiting and ask again.
    engine::Log::Warning("master data empty; asking again");
    engine::Ref<BQStateTitleLoading> self(this);
    _retries.Add(engine::rx::Timer(MasterRetrySeconds, [self] {
                   if (self) self->RequestMaster();
                 }).AddTo(this));
    return;
  }
  if (auto* audio = common::AudioManager::Instance()) {
    audio->SetDefaultBgmVolume(masters->DefaultBgmVolume());
    audio->SetDefaultSfxVolume(masters->DefaultSfxVolume());
  }
  _masterLoaded = true;
}

void BQStateTitleLoading::OnBarFull() {
  ShowProgress(1);
  if (!IsObserverRun()) {
    SendReady();
    FirebaseAnalytics::ContentView::LogSendReady();
  }
  if (_titleLoadingView) _titleLoadingView->ShowWaitPlayerText();
  SetBarActive(false);
}

void BQStateTitleLoading::SendReady() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net || _readyDone) return;
  ++_readyRequests;
  engine::Ref<BQStateTitleLoading> self(this);
  net->BuzzerQuizReady([self](const std::string& text) {
    if (!self) return;
    if (!IsFailedReply(text)) {
      self->_readyDone = true;
      return;
    }
    // One lost "ready" would hold every player on this screen: send it again.
    engine::Log::Warning("ready failed; sending again");
    self->_retries.Add(engine::rx::Timer(ReadyRetrySeconds, [self] {
                         if (self) self->SendReady();
                       }).AddTo(self.Get()));
  });
}

bool BQStateTitleLoading::IsLoadCompleteSub() {
  if (!IsBarFull() || !AssetLoaded() || !_masterLoaded) return false;
  if (IsObserverRun()) return true;
  BQGameDataManager* data = BQGameDataManager::Instance();
  return data && data->IsAllReadyUsers();
}

void BQStateTitleLoading::Leave() {
  FirebaseAnalytics::ContentView::LogLaunch();
  BQMainScene::ChangeState<BQStateGameSync>();
}

void BQStateTitleLoading::OnStartAnimationComplete() {
  if (_uiLoading && !IsBarFull()) _uiLoading->PlayEnableAnimation();
}

void BQStateTitleLoading::PlayEndAnimation(std::function<void()> onComplete) {
  engine::Ref<BQStateTitleLoading> self(this);
  auto end = [self, onComplete = std::move(onComplete)]() mutable {
    if (self)
      self->TitleLoadingBase::PlayEndAnimation(std::move(onComplete));
    else if (onComplete)
      onComplete();
  };
  if (!_titleLoadingView) {
    end();
    return;
  }
  _titleLoadingView->PlayTitleDisableAnimation(std::move(end));
  if (_uiLoading && _uiLoading->gameObject()->ActiveInHierarchy())
    _uiLoading->PlayDisableAnimation();
}

}  // namespace buzzer_quiz
