/*
 * Runs the loading as a chain of callbacks, each step starting the next: preload download, loading
 * screen, main download, common templates, tables, martial templates, sound, and last the users'
 * images. Beside it a per-frame step moves the bar, first by download percentage and then by time.
 * The state counts as complete only when the assets are loaded and the bar has reported its own
 * end; MARStateGameMain is then entered. Failed downloads don't stop the chain, but the
 * disappearance of the state does.
 */
#include "games/martial/flow/MARStateTitleLoading.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Timers.h"
#include "frame/content/AssetManager.h"
#include "frame/content/DownLoadManager.h"
#include "frame/content/ResourceLoader.h"
#include "frame/scenes/Template.h"
#include "games/martial/flow/MARMainScene.h"
#include "games/martial/flow/MARStateGameMain.h"
#include "games/martial/flow/MAR_FlowContent.h"
#include "games/martial/screens/MAR_UILoading.h"
#include "games/martial/sound/MAR_SoundManager.h"
#include "server/UserDataManager.h"

namespace martial {

namespace {
// A download that cannot start ends at once, as a failed one.
void DownLoad(const std::string& key, std::function<void(common::DownLoader*)> done,
              std::shared_ptr<common::DownLoader>* keep = nullptr) {
  common::DownLoadManager* manager = common::DownLoadManager::Instance();
  std::shared_ptr<common::DownLoader> loader = manager ? manager->DownLoad(key, false) : nullptr;
  // With no loader, done runs before this function returns, and keep is left as it was.
  if (!loader) return done(nullptr);
  // Stored before the completion is connected, so that done finds the loader in place even if it
  // is called at once.
  if (keep) *keep = loader;
  // The flag is shared by copies of the callback, so done runs once even if Completed fires again.
  auto fired = std::make_shared<bool>(false);
  loader->Completed()
      .Connect([done, fired](common::DownLoader& d) {
        if (*fired) return;
        *fired = true;
        done(&d);
      })
      .Release();
}

// A label load goes on whether it succeeds or not: loading by label fetches what is missing.
void LoadTemplates(const std::string& label, std::function<void()> next) {
  common::AssetManager* assets = common::AssetManager::Instance();
  if (!assets) return next();
  auto fired = std::make_shared<bool>(false);
  auto once = [next, fired] {
    if (*fired) return;
    *fired = true;
    next();
  };
  // Success and failure get the same callback; its flag lets next run only once.
  assets->LoadAssetByLabel<Template>(label, once, once);
}
}  // namespace

bool MARStateTitleLoading::IsLoadCompleteSub() { return AssetLoaded() && _uiloadingCompleted; }

void MARStateTitleLoading::OnEnable() {
  Init();
  _uiloadingCompleted = false;
  _progress = 0;
  // The callbacks below can come after this state is gone, so they hold a Ref and test it before
  // touching a member.
  engine::Ref<MARStateTitleLoading> self(this);
  if (_uiLoadingbar) {
    _uiLoadingbar->Init();
    _uiLoadingbar->Show(nullptr, 0.2f);
    // The bar's end stops the per-frame step and supplies the second half of IsLoadCompleteSub.
    // Without a bar that half is set at once, or the state would wait forever.
    _uiLoadingbar->SetOnCompleteListener([self] {
      if (!self) return;
      self->_obs.Dispose();
      self->_uiloadingCompleted = true;
    });
  } else {
    _uiloadingCompleted = true;
  }
  LoadCore(
      [self] {
        // Moves the bar to the start of its timed part, wherever the download percentage left it.
        if (self) self->_progress = AssetLoadedProgress;
      },
      [] {});
  SetOnComplete([] {
    engine::Log::Info("MARStateTitleLoading OnComplete");
    MARMainScene::ChangeState<MARStateGameMain>();
  });
  // Drops any earlier subscription first, as two of them would advance the bar twice per frame.
  _obs.Dispose();
  _obs = engine::rx::EveryUpdate([self] {
           if (self) self->ProgressStep(static_cast<float>(engine::Time::deltaTime()));
         }).AddTo(this);
}

void MARStateTitleLoading::OnDisable() {
  _obs.Dispose();
  TitleLoadingBase::OnDisable();
}

// If AssetLoadedProgress were 0.8, a half-done download would show 0.4; once the assets are
// loaded, the remaining 0.2 would fill at 0.1 per second. Between the end of the main download and
// the loaded assets neither branch applies, and the bar holds its place.
void MARStateTitleLoading::ProgressStep(float dt) {
  if (AssetLoaded())
    _progress += (1 - AssetLoadedProgress) * dt * BarFillPerSecond;
  else if (_downLoader)
    _progress = _downLoader->PercentComplete() * AssetLoadedProgress;
  if (_uiLoadingbar) _uiLoadingbar->UpdateLoadingProgress(_progress);
}

void MARStateTitleLoading::LoadAddressableAssets(std::function<void()> onComplete) {
  engine::Ref<MARStateTitleLoading> self(this);
  DownLoad(PreloadKey, [self, onComplete](common::DownLoader* preload) {
    // Released ahead of the self check, so the handle is given back even when the state has gone.
    if (preload) preload->ReleaseHandle();
    if (!self) return;
    LoadTemplates(PreloadKey, [self, onComplete] {
      // When the state is gone the chain ends here without calling onComplete.
      if (!self) return;
      std::vector<engine::GameObject*> roots = self->UIRoots();
      engine::GameObject* parent = roots.empty() ? self->gameObject() : roots.front();
      if (engine::GameObject* screen =
              common::AssetManager::InstantiateByName(MAR_UILoading::TemplateName, parent))
        if (auto* loading = screen->GetComponent<MAR_UILoading>()) loading->ResetLocalize();
      self->LoadMain(onComplete);
    });
  });
}

void MARStateTitleLoading::LoadMain(std::function<void()> onComplete) {
  engine::Ref<MARStateTitleLoading> self(this);
  DownLoad(
      DownLoadKey,
      [self, onComplete](common::DownLoader* main) {
        // The loader moves from the member to a local, so ProgressStep stops reading it while its
        // handle stays held until the labels are loaded.
        std::shared_ptr<common::DownLoader> held = self ? self->_downLoader : nullptr;
        if (self) self->_downLoader = nullptr;
        // A failed main download is only logged, since the label loads that follow fetch what is
        // missing.
        if (!main || !main->Succeeded())
          engine::Log::Warning(main && !main->Failed()
                                   ? "DL Failed 例外エラー LoadAssetsでDLを試みる"
                                   : "DL Failed LoadAssetsでDLを試みる");
        if (!self) return;
        self->LoadLabels([held, onComplete] {
          if (held) held->ReleaseHandle();
          if (onComplete) onComplete();
        });
      },
      &_downLoader);
}

void MARStateTitleLoading::LoadLabels(std::function<void()> onComplete) {
  engine::Ref<MARStateTitleLoading> self(this);
  LoadTemplates("CommonPrefabs", [self, onComplete] {
    if (!self) return;
    // The tables are text assets of the prefabs' label, read before its templates.
    auto tables = [self, onComplete](std::vector<AssetObject> objects) {
      // Assets that aren't text or have other names are skipped, and a table that isn't found
      // leaves its stored text unchanged.
      for (const AssetObject& o : objects) {
        auto text = o.As<TextAsset>();
        if (!text) continue;
        if (o.Name() == MAR_FlowContent::ModeDataName) MAR_FlowContent::ModeDataJson() = text->text;
        if (o.Name() == MAR_FlowContent::RuleDataName) MAR_FlowContent::RuleDataJson() = text->text;
        if (o.Name() == MAR_FlowContent::StageDataName)
          MAR_FlowContent::StageDataJson() = text->text;
      }
      LoadTemplates(PrefabsLabel, [self, onComplete] {
        if (!self) return;
        engine::GameObject* go =
            common::AssetManager::InstantiateByName("MAR_SoundManager", nullptr);
        MAR_SoundManager* sound = go ? go->GetComponent<MAR_SoundManager>() : nullptr;
        // Kept as a callback so the images are loaded after the sound manager's Init, or directly
        // when there is none.
        auto images = [onComplete] {
          common::UserDataManager* users = common::UserDataManager::Instance();
          if (!users) return Run(onComplete);
          users->LoadUsersImage(onComplete);
        };
        if (sound)
          sound->Init(images);
        else
          images();
      });
    };
    // A failed table load goes on with an empty list, so the templates are still loaded.
    ResourceLoader::LoadAssetObjectsAsync<TextAsset>(PrefabsLabel, tables,
                                                     [tables] { tables({}); });
  });
}

}  // namespace martial
