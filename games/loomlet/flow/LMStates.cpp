#include "games/loomlet/flow/LMStates.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/ApplicationDataManager.h"
#include "frame/AssetManager.h"
#include "frame/FirebaseAnalytics.h"
#include "frame/GameTime.h"
#include "frame/MasterDataManager.h"
#include "frame/Template.h"
#include "frame/UnityMessageManagerWrapper.h"
#include "frame/Util.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/data/LMGameDataManager.h"
#include "games/loomlet/draw/LMCapture.h"
#include "games/loomlet/draw/LMSender.h"
#include "games/loomlet/flow/LMAnalytics.h"
#include "games/loomlet/views/GameResult.h"
#include "games/loomlet/views/LoadingDrawer.h"
#include "games/loomlet/views/PictureManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/canvas/Drawing.h"

namespace loomlet {

namespace {

GameScene* Scene() { return GameScene::Instance(); }

void ShowCanvas(bool user) {
  GameScene* scene = Scene();
  if (!scene) return;
  if (scene->_userCanvas) scene->_userCanvas->gameObject()->SetActive(user);
  if (scene->_otherCanvas) scene->_otherCanvas->gameObject()->SetActive(!user);
}

engine::GameObject* FirstRoot(const StateBase& state) {
  return state.UIRoots().empty() ? nullptr : state.UIRoots().front();
}

void DestroyChildren(const engine::Ref<engine::GameObject>& root) {
  if (!root) return;
  for (engine::GameObject* child : root->Children()) engine::Destroy(child);
}

bool IsObserver() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}

}  // namespace

// --- Title loading ---

void TitleLoadingStateMain::OnEnable() {
  if (LMGameDataManager* data = LMGameDataManager::Instance()) {
    data->ClearGameData();
  } else if (const auto* builder = TemplateRegistry::Find(GameDataManagerTemplate)) {
    if (engine::GameObject* manager = (*builder)(nullptr))
      common::Util::MoveGameObjectToManagerScene(manager);
  }
  if (GameScene* scene = Scene()) SetNextState(scene->_prepare.Get());
  RunLoading(Describe());
}

TitleLoadingDescription TitleLoadingStateMain::Describe() {
  TitleLoadingDescription d;
  d.fonts = {common::FontAssetType::NotoSansJP_Regular_SDF,
             common::FontAssetType::OdibeeSans_Regular_SDF};
  d.templateLabels = {"LMPrefabs"};
  d.requestMaster = [](ReplyCallback reply) {
    if (NetworkManager* net = NetworkManager::Instance()) net->MasterGet(std::move(reply));
  };
  // Whatever the reply holds ends the wait: without "loomlet_master" the defaults stand.
  d.onMaster = [](const std::string& text) {
    if (auto* master = common::MasterDataManager::Instance()) master->SetLoomLetMaster(text);
    return true;
  };
  d.alsoOnLoaded = [] {
    if (GameScene* scene = Scene()) scene->LoadUsersImage();
  };
  engine::Ref<TitleLoadingStateMain> self(this);
  d.leave = [self] {
    if (self && Scene()) Scene()->ChangeTo(self->NextState());
  };
  return d;
}

// --- Preparation ---

void GameStatePrepare::OnEnable() {
  if (_ownerRoot) _ownerRoot->SetActive(false);
  if (_participantRoot) _participantRoot->SetActive(false);
  _started = false;
  if (common::UserDataManager::IsOwner()) {
    LMAnalytics::LogView("setting");
    if (_ownerRoot) _ownerRoot->SetActive(true);
  } else {
    LMAnalytics::LogView("howtoplay");
    if (_participantRoot) _participantRoot->SetActive(true);
    if (NetworkManager* net = NetworkManager::Instance()) {
      net->GetLoomLetHistory([](const std::string& reply) {
        GameScene* scene = Scene();
        std::optional<nlohmann::json> parsed = engine::json::Parse(reply);
        if (!scene || !parsed || !parsed->is_object() || parsed->contains("errors")) return;
        engine::Ref<GameScene> root(scene);
        scene->SetLoomLetHistory(reply, true, [root] {
          if (root) root->ChangeTo(root->GetState());
        });
      });
    }
  }
  FirebaseAnalytics::ContentView::LogLaunch();
}

void GameStatePrepare::OnDisable() {
  DestroyChildren(_ownerRoot);
  DestroyChildren(_participantRoot);
}

void GameStatePrepare::OnClickStartGame() {
  if (_started) return;
  _started = true;
  LMGameDataManager* data = LMGameDataManager::Instance();
  NetworkManager* net = NetworkManager::Instance();
  if (!data || !net) return;
  engine::Log::Info("drawTime:" + std::to_string(data->DrawTime()) +
                    " InputTime:" + std::to_string(data->InputTime()) +
                    " QuestionNum:" + std::to_string(data->QuestionNum()));
  FirebaseAnalytics::ContentView::LogStart();
  net->StartGame(data->DrawTime(), data->InputTime(), data->QuestionNum(), {});
}

// --- Turn order ---

void GameStateLoadingDrawer::OnEnable() {
  LMAnalytics::LogView("order");
  GameScene* scene = Scene();
  const StartGameData* game = scene ? scene->LoomLet() : nullptr;
  engine::GameObject* view =
      common::AssetManager::InstantiateByName(LoadingDrawer::TemplateName, FirstRoot(*this));
  _view = view ? view->GetComponent<LoadingDrawer>() : nullptr;
  if (_view && game) _view->Init(*game);
  _bar = 0;
  int64_t diff = game ? game->game_start_time * 1000 - GameTime::UnixTimeStampMSNow() : 1;
  diff = std::clamp<int64_t>(diff, 1, 100000);
  // At least one whole step a tick, so a start under a tick away fills the bar at once.
  _step = 1.f / std::max(1.f, static_cast<float>(diff) / 100.f);
  engine::Ref<GameStateLoadingDrawer> self(this);
  _timer = engine::rx::Interval(TickSeconds, [self] {
             if (self) self->Tick();
           }).AddTo(this);
}

void GameStateLoadingDrawer::Tick() {
  _bar = std::min(1.f, _bar + _step);
  if (_view && _view->_loadingBar)
    if (auto* fill = _view->_loadingBar->GetComponent<engine::ui::Image>())
      fill->SetFillAmount(_bar);
  if (_bar < 1.f) return;
  _timer.Dispose();
  GameScene* scene = Scene();
  if (scene) scene->ChangeTo(scene->IsSender() ? scene->_main.Get() : scene->_wait.Get());
}

void GameStateLoadingDrawer::OnDisable() {
  _timer.Dispose();
  if (_view) engine::Destroy(_view->gameObject());
  _view = nullptr;
}

// --- Drawing ---

void GameStateMain::OnEnable() {
  LMAnalytics::LogView("drawinguser");
  _finished = false;
  ShowCanvas(true);
  GameScene* scene = Scene();
  if (scene && scene->_userCanvas) scene->_userCanvas->Clear();
  if (LMSender* sender = LMSender::Instance()) sender->StartSender();
  if (scene) scene->SetCurrentPictureCenter();
}

void GameStateMain::OnDisable() {}

int64_t GameStateMain::RemainingMS() const {
  GameScene* scene = Scene();
  const GameOrderData* turn = scene ? scene->GetCurrentOrderData() : nullptr;
  const StartGameData* game = scene ? scene->LoomLet() : nullptr;
  if (!turn || !game) return 0;
  return static_cast<int64_t>(std::llround((turn->schedule_end_time - game->input_time) * 1000)) -
         GameTime::UnixTimeStampMSNow();
}

void GameStateMain::CaptureStep() {
  GameScene* scene = Scene();
  if (!scene || !scene->_userCanvas) return;
  PixelData sample = LMCapture::Sample(*scene->_userCanvas);
  if (LMSender* sender = LMSender::Instance()) sender->AddData(scene->CurrentOrder(), sample);
  scene->_userCanvas->UpdatePixel(sample);
}

void GameStateMain::Update() {
  if (_finished) return;
  CaptureStep();
  GameScene* scene = Scene();
  const StartGameData* game = scene ? scene->LoomLet() : nullptr;
  const int64_t remaining = RemainingMS();
  if (scene && game) scene->drawLossTimeMS = static_cast<int>(game->draw_time * 1000 - remaining);
  if (remaining <= 0) Finish();
}

void GameStateMain::OnClickBack() {
  GameScene* scene = Scene();
  LMSender* sender = LMSender::Instance();
  if (!scene || !sender || _finished) return;
  if (scene->_userCanvas) scene->_userCanvas->Undo();
  const int32_t order = scene->CurrentOrder();
  sender->SendDataInBuffer([order] {
    if (NetworkManager* net = NetworkManager::Instance()) net->LoomletEventUndo(order, {});
  });
}

void GameStateMain::OnClickClear() {
  GameScene* scene = Scene();
  LMSender* sender = LMSender::Instance();
  if (!scene || !sender || _finished) return;
  if (scene->_userCanvas) scene->_userCanvas->Clear();
  const int32_t order = scene->CurrentOrder();
  sender->SendDataInBuffer([order] {
    if (NetworkManager* net = NetworkManager::Instance()) net->LoomletEventClear(order, {});
  });
}

void GameStateMain::Finish() {
  if (_finished) return;
  _finished = true;
  if (LMSender* sender = LMSender::Instance()) sender->StopSender();
  if (GameScene* scene = Scene()) scene->ChangeTo(scene->_inputText.Get());
}

// --- Word entry ---

void GameStateInputText::OnEnable() {
  LMAnalytics::LogView("input");
  _finished = false;
  typed.clear();
}

int64_t GameStateInputText::RemainingMS() const {
  GameScene* scene = Scene();
  const GameOrderData* turn = scene ? scene->GetCurrentOrderData() : nullptr;
  if (!turn) return 0;
  return static_cast<int64_t>(std::llround(turn->schedule_end_time * 1000)) -
         GameTime::UnixTimeStampMSNow();
}

void GameStateInputText::Update() {
  if (!_finished && RemainingMS() <= 0) onTimeUp(typed);
}

void GameStateInputText::onInputFinish(const std::string& word) {
  if (_finished) return;
  _finished = true;
  GameScene* scene = Scene();
  NetworkManager* net = NetworkManager::Instance();
  if (scene && net) net->EndTextInput(word, scene->CurrentOrder(), {});
}

void GameStateInputText::onTimeUp(const std::string& word) { onInputFinish(word); }

// --- Watching ---

void GameStateWait::OnEnable() {
  LMAnalytics::LogView("drawingother");
  ShowCanvas(false);
  GameScene* scene = Scene();
  if (!scene) return;
  scene->PrepareOtherCanvas();
  _update = scene->UpdateListener().Connect([](Constants::NetworkDataType type,
                                               const StartGameData&) {
    // A new turn starts from a blank canvas; an update within the turn keeps its strokes.
    if (type != Constants::NetworkDataType::Update && type != Constants::NetworkDataType::Finished)
      return;
    if (GameScene* scene = Scene()) scene->PrepareOtherCanvas();
  });
  scene->SetCurrentPictureCenter();
}

void GameStateWait::OnDisable() { _update.Disconnect(); }

int64_t GameStateWait::RemainingMS() const {
  GameScene* scene = Scene();
  const GameOrderData* turn = scene ? scene->GetCurrentOrderData() : nullptr;
  if (!turn) return 0;
  return static_cast<int64_t>(std::llround(turn->schedule_end_time * 1000)) -
         GameTime::UnixTimeStampMSNow();
}

void GameStateWait::Update() {
  if (GameScene* scene = Scene()) scene->ApplyWsData();
}

// --- Result ---

void GameStateResult::OnEnable() {
  FirebaseAnalytics::ContentView::LogFinish();
  LMAnalytics::LogView("result");
  ShowCanvas(false);
  GameScene* scene = Scene();
  if (scene && scene->_otherCanvas) scene->_otherCanvas->gameObject()->SetActive(false);
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(GameResult::TemplateName, FirstRoot(*this));
  _view = go ? go->GetComponent<GameResult>() : nullptr;
  const StartGameData* game = scene ? scene->LoomLet() : nullptr;
  if (_view && game) {
    PictureManager* pictures = scene->_pictureManager.Get();
    _view->Init(game->first_character, game->orders,
                pictures ? pictures->PictureList() : std::vector<Picture*>{});
    engine::Ref<GameStateResult> self(this);
    _view->_onPlayAgain = [self] {
      if (self) self->OnClickPlayAgain();
    };
  }
}

void GameStateResult::OnClickPlayAgain() {
  if (IsObserver()) return;
  if (auto* wrapper = UnityMessageManagerWrapper::Instance()) wrapper->ResetSession();
}

void GameStateResult::OnDisable() {
  if (_view) engine::Destroy(_view->gameObject());
  _view = nullptr;
}

}  // namespace loomlet
