// The described title-loading sequence of TitleLoadingBase.
#include <utility>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Slider.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/content/DownLoadManager.h"
#include "frame/content/DownLoader.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/util/IfAlive.h"
#include "frame/scenes/Template.h"
#include "frame/states/TitleLoadingBase.h"
#include "frame/states/TitleLoadingViewBase.h"
#include "frame/util/Util.h"

namespace {
// Without an application data manager the run counts as a player's, so "ready" is sent and
// awaited.
bool IsObserverRun() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}

// A reply the request layer ended as a failure: no text, an "errors" reply or "ok": false.
bool IsFailedReply(const std::string& text) {
  if (text.empty()) return true;
  nlohmann::json reply = engine::json::ParseObject(text);
  if (reply.contains("errors")) return true;
  // Only a boolean false fails here: a reply with no "ok", or with "ok": 0, counts as accepted.
  auto ok = reply.find("ok");
  return ok != reply.end() && ok->is_boolean() && !ok->get<bool>();
}

constexpr const char* kMaterialPresets = "TMPMaterialPresetManager";
}  // namespace

void TitleLoadingBase::RunLoading(TitleLoadingDescription description) {
  // The description must be in place before LoadCore, because LoadAddressableAssets chooses the
  // described path by _described.
  _description = std::move(description);
  _described = true;
  Init();
  // Reset ahead of LoadCore: with nothing to download and no asset manager, describedLoaded runs
  // inside that call and raises the progress to AssetLoadedProgress.
  SetProgress(0);
  _masterLoaded = !_description.requestMaster;
  _readyDone = false;
  // Retries still pending from an earlier run would send their requests into this one.
  _retries.Clear();
  LoadCore(IfAliveThis(&TitleLoadingBase::describedLoaded),
           IfAliveThis(&TitleLoadingBase::describedComplete));
  SetOnComplete(common::IfAlive(this, [](TitleLoadingBase& self) {
    FirebaseAnalytics::ContentView::LogLaunch();
    if (self._description.leave) self._description.leave();
  }));
  setBarActive(true);
  showProgress(0);
  StartLoadingBar(
      common::IfAlive(this,
                      [](TitleLoadingBase& self) -> float {
                        return self._downLoader ? self._downLoader->PercentComplete() : 0.0f;
                      }),
      IfAliveThis(&TitleLoadingBase::describedBarFull),
      common::IfAlive(this,
                      [](TitleLoadingBase& self, float progress) { self.showProgress(progress); }));
}

// Undoes what RunLoading started. The download signal is disconnected so that a late completion
// does not go on loading labels for a state that is switched off, and the view reference is
// cleared so that the next run instantiates a new view.
void TitleLoadingBase::OnDisable() {
  if (!_described) return;
  StopLoadingBar();
  _retries.Clear();
  _downLoaded.Disconnect();
  if (_loadingView) engine::Destroy(_loadingView->gameObject());
  _loadingView.Reset();
}

// Polled by Update once _loadComplete is set. The cheap local conditions come first, so allReady
// is asked only when this client has finished; observers and games that send no "ready" do not
// wait for the players.
bool TitleLoadingBase::IsLoadCompleteSub() {
  if (!_described) return true;
  if (!IsBarFull() || !AssetLoaded() || !_masterLoaded) return false;
  if (IsObserverRun() || !_description.SendsReady()) return true;
  return !_description.allReady || _description.allReady();
}

void TitleLoadingBase::showProgress(float progress) {
  engine::GameObject* bar = _description.bar.Get();
  auto* slider = bar ? bar->GetComponentInChildren<engine::ui::Slider>(true) : nullptr;
  // The fraction is scaled to the slider's own maximum: progress 0.5 on a slider with maximum 100
  // sets 50.
  if (slider) slider->SetValue(progress * slider->maxValue());
}

void TitleLoadingBase::setBarActive(bool active) {
  if (engine::GameObject* bar = _description.bar.Get()) bar->SetActive(active);
}

void TitleLoadingBase::describedAssets(std::function<void()> onComplete) {
  common::DownLoadManager* downloads = common::DownLoadManager::Require();
  // No download is not an error for the sequence: the labels are loaded directly. A download that
  // fails takes the same way below, with only a warning.
  if (_description.downLoadKey.empty() || !downloads) {
    if (!_description.downLoadKey.empty())
      engine::Log::Warning("DL Failed 例外エラー LoadAssetsでDLを試みる");
    loadByLabel(0, std::move(onComplete));
    return;
  }
  _downLoader = downloads->DownLoad(_description.downLoadKey, false);
  _downLoaded = _downLoader->Completed().Connect(common::IfAlive(
      this,
      [onComplete = std::move(onComplete)](TitleLoadingBase& self, common::DownLoader& loader) {
        // Keeps the loader alive after _downLoader is reset, through its own event and until the
        // last label has loaded; only then is its handle released.
        auto held = self._downLoader;
        self._downLoader.reset();
        if (loader.Status() == common::DownLoader::DownLoadStatus::Failed)
          engine::Log::Warning("DL Failed LoadAssetsでDLを試みる");
        else if (loader.Status() != common::DownLoader::DownLoadStatus::Succeeded)
          engine::Log::Warning("DL Failed 例外エラー LoadAssetsでDLを試みる");
        self.loadByLabel(0, [held, onComplete] {
          if (held) held->ReleaseHandle();
          if (onComplete) onComplete();
        });
      }));
}

// Index 0 is the fonts, then each template label, then the sounds.
void TitleLoadingBase::loadByLabel(size_t index, std::function<void()> onComplete) {
  common::AssetManager* assets = common::AssetManager::Require();
  // Completing at once keeps the sequence moving when there is no asset manager.
  if (!assets) {
    if (onComplete) onComplete();
    return;
  }
  // Each load gets the next index as its continuation, so the loads run strictly one after
  // another. With two template labels and a sound label, 0 is the fonts, 1 and 2 the templates, 3
  // the sounds and 4 the closing step; without a sound label, 3 is already the closing step.
  auto next = common::IfAlive(this, [index, onComplete](TitleLoadingBase& self) {
    self.loadByLabel(index + 1, onComplete);
  });
  const size_t labels = _description.templateLabels.size();
  if (index == 0) {
    assets->LoadTmpFont(_description.fonts, std::move(next));
  } else if (index <= labels) {
    assets->LoadAssetByLabel<Template>(_description.templateLabels[index - 1], std::move(next));
  } else if (index == labels + 1 && !_description.soundLabel.empty()) {
    assets->LoadAssetByLabel<engine::audio::AudioClip>(_description.soundLabel, std::move(next));
  } else {
    if (TemplatePtr presets = assets->GetAssetByName(kMaterialPresets))
      if (engine::GameObject* go = presets->Instantiate())
        common::Util::MoveGameObjectToManagerScene(go);
    if (!_description.soundLabel.empty() && _description.onSounds)
      _description.onSounds(_description.soundLabel);
    if (onComplete) onComplete();
  }
}

// Runs as LoadCore's onLoaded, a frame before the master is requested, so the background and the
// view are set up first.
void TitleLoadingBase::describedLoaded() {
  if (!_description.background.empty())
    if (auto* background = BackgroundManager::Require())
      background->ShowBackground(_description.background, true);
  common::AssetManager* assets = common::AssetManager::Instance();
  TemplatePtr view = assets && !_description.loadingViewTemplate.empty()
                         ? assets->GetAssetByName(_description.loadingViewTemplate)
                         : nullptr;
  std::vector<engine::GameObject*> roots = UIRoots();
  // A state without UI roots carries the view under its own object.
  engine::GameObject* parent = roots.empty() ? gameObject() : roots.front();
  // A view left from a run that was not ended by OnDisable is used again instead of adding a
  // second one.
  if (view && !_loadingView)
    if (engine::GameObject* go = view->Instantiate(parent))
      _loadingView = go->GetComponent<TitleLoadingViewBase>();
  if (_loadingView) _loadingView->PlayTitleEnableAnimation();
  SetProgress(AssetLoadedProgress);
}

// Runs on the frame after describedLoaded. alsoOnLoaded does not wait for the master's reply and
// is not repeated when the master is asked again.
void TitleLoadingBase::describedComplete() {
  requestMaster();
  if (_description.alsoOnLoaded) _description.alsoOnLoaded();
}

void TitleLoadingBase::requestMaster() {
  // RunLoading has already set _masterLoaded in this case, so nothing waits for a reply.
  if (!_description.requestMaster) return;
  _description.requestMaster(
      common::IfAlive(this, [](TitleLoadingBase& self, const std::string& text) {
        engine::Log::Info("master json:" + text);
        // Without onMaster, whatever reply arrives counts as usable, even an empty one.
        if (!self._description.onMaster || self._description.onMaster(text)) {
          self._masterLoaded = true;
          return;
        }
        // Nothing to offer on the game's screens: keep waiting and ask again.
        self.retryLater("master data empty; asking again", &TitleLoadingBase::requestMaster);
      }));
}

void TitleLoadingBase::describedBarFull() {
  showProgress(1);
  if (!IsObserverRun() && _description.SendsReady()) {
    sendReady();
    // Logged here and not in sendReady, so that retries do not log it again.
    FirebaseAnalytics::ContentView::LogSendReady();
  }
  if (_loadingView) _loadingView->ShowWaitPlayerText();
  setBarActive(false);
}

void TitleLoadingBase::SendReadyAgain() {
  // Before the bar is full no "ready" has gone out; describedBarFull will send the first one.
  if (!_described || !IsBarFull() || IsObserverRun() || !_description.SendsReady()) return;
  // sendReady returns at once while this is set, so an accepted "ready" has to be forgotten first.
  _readyDone = false;
  sendReady();
}

void TitleLoadingBase::sendReady() {
  // Ends a retry whose timer fires after another request has been accepted in the meantime.
  if (_readyDone) return;
  // Counts the requests sent, retries included, not those accepted.
  ++_readyRequests;
  auto judged = common::IfAlive(this, [](TitleLoadingBase& self, bool accepted) {
    if (accepted) {
      self._readyDone = true;
      return;
    }
    // One lost "ready" would hold every player on this screen: send it again.
    self.retryLater("ready failed; sending again", &TitleLoadingBase::sendReady);
  });
  if (_description.requestReadyAccepted) {
    _description.requestReadyAccepted(judged);
    return;
  }
  // The text reply is reduced to the same accepted flag, so both request forms share one retry
  // path.
  _description.requestReady(
      [judged](const std::string& text) mutable { judged(!IsFailedReply(text)); });
}

void TitleLoadingBase::retryLater(const char* warning, void (TitleLoadingBase::*step)()) {
  engine::Log::Warning(warning);
  // The timer is kept in _retries so that OnDisable and RunLoading can cancel it. A step that
  // fails again comes back here, so requests repeat, RetrySeconds after each failed reply, with no
  // limit on attempts.
  _retries.Add(engine::rx::Timer(RetrySeconds, IfAliveThis(step)).AddTo(this));
}

void TitleLoadingBase::OnStartAnimationComplete() {
  // The content may be in and the bar full before the start animation ends; describedBarFull has
  // then hidden the bar.
  if (_described && _description.playBarEnter && !IsBarFull()) _description.playBarEnter();
}

void TitleLoadingBase::PlayEndAnimation(std::function<void()> onComplete) {
  if (!_described || !_loadingView) {
    StateBase::PlayEndAnimation(std::move(onComplete));
    return;
  }
  engine::Ref<TitleLoadingBase> self(this);
  // The title leaves first and the base's end animation follows. If the state is destroyed
  // meanwhile, onComplete is still called, so that its caller is not left waiting.
  _loadingView->PlayTitleDisableAnimation([self, onComplete = std::move(onComplete)]() mutable {
    if (self)
      self->StateBase::PlayEndAnimation(std::move(onComplete));
    else if (onComplete)
      onComplete();
  });
  engine::GameObject* bar = _description.bar.Get();
  // Plays alongside the title's animation and is not awaited; a bar that describedBarFull has
  // hidden gets no exit.
  if (bar && bar->ActiveInHierarchy() && _description.playBarExit) _description.playBarExit();
}
