/*
 * Runs the screens of the word-chain game as states that are enabled and disabled in turn. Loading
 * leads to preparation; the order screen then sends the drawer to drawing and the others to
 * watching, drawing leads to word entry, and the result closes the game. The states share the
 * scene, which holds the canvases, the current turn and the drawing time used, and the resident
 * data manager, which holds the chosen rules. Turn times come from the server's schedule in
 * seconds and are compared with the game clock in milliseconds. Callbacks hold a Ref and test it,
 * as they can outlive their state.
 */
#include "games/loomlet/flow/LMStates.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/time/GameTime.h"
#include "frame/data/MasterDataManager.h"
#include "frame/scenes/Template.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "frame/util/Util.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/data/LMGameDataManager.h"
#include "games/loomlet/draw/LMCapture.h"
#include "games/loomlet/draw/LMSender.h"
#include "games/loomlet/flow/LMAnalytics.h"
#include "games/loomlet/views/GameResult.h"
#include "games/loomlet/views/LMPanels.h"
#include "games/loomlet/views/LoadingDrawer.h"
#include "games/loomlet/views/PictureManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/canvas/Drawing.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/share/ShareController.h"

namespace loomlet {

namespace {

GameScene* Scene() { return GameScene::Instance(); }

// Shows one canvas and hides the other: the drawer's own for true, the watcher's for false.
void ShowCanvas(bool user) {
  GameScene* scene = Scene();
  if (!scene) return;
  if (scene->_userCanvas) scene->_userCanvas->gameObject()->SetActive(user);
  if (scene->_otherCanvas) scene->_otherCanvas->gameObject()->SetActive(!user);
}

// Gives the parent for a state's panels, or null when the state has no UI roots.
engine::GameObject* FirstRoot(const StateBase& state) {
  return state.UIRoots().empty() ? nullptr : state.UIRoots().front();
}

void DestroyChildren(const engine::Ref<engine::GameObject>& root) {
  if (!root) return;
  for (engine::GameObject* child : root->Children()) engine::Destroy(child);
}

// Without an application data manager the user counts as a player, not an observer.
bool IsObserver() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}

}  // namespace

// --- Title loading ---

void TitleLoadingStateMain::OnEnable() {
  // The data manager outlives a game, so one that already exists only has its old record cleared;
  // otherwise it is built from its template and moved to the manager scene.
  if (LMGameDataManager* data = LMGameDataManager::Instance()) {
    data->ClearGameData();
  } else if (const auto* builder = TemplateRegistry::Find(GameDataManagerTemplate)) {
    if (engine::GameObject* manager = (*builder)(nullptr))
      common::Util::MoveGameObjectToManagerScene(manager);
  }
  // The next state must be set before loading starts, because the leave callback reads it when
  // loading is done.
  if (GameScene* scene = Scene()) SetNextState(scene->_prepare.Get());
  RunLoading(Describe());
}

// Collects what the loading needs: fonts, prefab label, the master request and the steps to run
// once loaded. The callbacks look up their managers when called, not when the description is
// built.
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
  _ruleSetting = nullptr;
  // The owner gets the rule panel and its start button. Others get the how-to-play panel and ask
  // for the history, so that someone who joins a running game is taken to its current screen.
  if (common::UserDataManager::IsOwner()) {
    LMAnalytics::LogView("setting");
    engine::GameObject* panel =
        common::AssetManager::InstantiateByName(ModeRuleSetting::TemplateName, _ownerRoot.Get());
    _ruleSetting = panel ? panel->GetComponent<ModeRuleSetting>() : nullptr;
    engine::Ref<GameStatePrepare> self(this);
    if (_ruleSetting)
      _startConnection = _ruleSetting->_startListener.Connect([self] {
        if (self) self->OnClickStartGame();
      });
    if (_ownerRoot) _ownerRoot->SetActive(true);
  } else {
    LMAnalytics::LogView("howtoplay");
    common::AssetManager::InstantiateByName(HowToPlay::TemplateName, _participantRoot.Get());
    if (_participantRoot) _participantRoot->SetActive(true);
    if (NetworkManager* net = NetworkManager::Instance()) {
      net->GetLoomLetHistory([](const std::string& reply) {
        GameScene* scene = Scene();
        std::optional<nlohmann::json> parsed = engine::json::Parse(reply);
        // An unreadable reply, or one with errors, leaves the participant on the preparation
        // screen.
        if (!scene || !parsed || !parsed->is_object() || parsed->contains("errors")) return;
        engine::Ref<GameScene> root(scene);
        // The state changes only in the completion callback, after the history has been taken in,
        // since GetState is asked for the screen at that moment.
        scene->SetLoomLetHistory(reply, true, [root] {
          if (root) root->ChangeTo(root->GetState());
        });
      });
    }
  }
  FirebaseAnalytics::ContentView::LogLaunch();
}

void GameStatePrepare::OnDisable() {
  // Disconnects from the start listener before the panel that owns it is destroyed with the root's
  // children.
  _startConnection.Disconnect();
  _ruleSetting = nullptr;
  DestroyChildren(_ownerRoot);
  DestroyChildren(_participantRoot);
}

// Posts the rules chosen on the panel. The flag and the disabled button keep a second press from
// starting the game twice while the reply is open.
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
  if (_ruleSetting) _ruleSetting->SetStartInteractable(false);
  engine::Ref<GameStatePrepare> self(this);
  net->StartGame(data->DrawTime(), data->InputTime(), data->QuestionNum(),
                 [self](const std::string& reply) {
                   // A start the server never took leaves the owner free to press again.
                   std::optional<nlohmann::json> parsed = engine::json::Parse(reply);
                   // A reply with "loomlet" means the game was taken, so the button stays
                   // disabled; the state is not changed here.
                   if (parsed && parsed->is_object() && parsed->contains("loomlet")) return;
                   if (!self) return;
                   self->_started = false;
                   if (self->_ruleSetting) self->_ruleSetting->SetStartInteractable(true);
                 });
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
  // The start time is in seconds and the clock in milliseconds. Without a game the wait is 1 ms,
  // so the first tick fills the bar.
  int64_t diff = game ? game->game_start_time * 1000 - GameTime::UnixTimeStampMSNow() : 1;
  // A start already past would give a negative wait; it becomes 1 ms, and a far one is capped at
  // 100000 ms. For example, 5000 ms ahead gives 50 steps of 0.02, and a past start gives a single
  // step of 1.
  diff = std::clamp<int64_t>(diff, 1, 100000);
  // At least one whole step a tick, so a start under a tick away fills the bar at once.
  _step = 1.f / std::max(1.f, static_cast<float>(diff) / 100.f);
  engine::Ref<GameStateLoadingDrawer> self(this);
  _timer = engine::rx::Interval(TickSeconds, [self] {
             if (self) self->Tick();
           }).AddTo(this);
}

// Advances the bar by one step and, once it is full, leaves for drawing or watching.
void GameStateLoadingDrawer::Tick() {
  _bar = std::min(1.f, _bar + _step);
  if (_view && _view->_loadingBar)
    if (auto* fill = _view->_loadingBar->GetComponent<engine::ui::Image>())
      fill->SetFillAmount(_bar);
  if (_bar < 1.f) return;
  // Stopped before the change of state, so that no further tick can change it a second time.
  _timer.Dispose();
  GameScene* scene = Scene();
  if (scene) scene->ChangeTo(scene->IsSender() ? scene->_main.Get() : scene->_wait.Get());
}

void GameStateLoadingDrawer::OnDisable() {
  // The state can also be left before the bar is full, so the timer is stopped here too.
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
  // The panel is kept when the state is left and reused for a later turn, so only its listener is
  // set again each time.
  if (!_panel) {
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(LMDrawingUserUI::TemplateName, FirstRoot(*this));
    _panel = go ? go->GetComponent<LMDrawingUserUI>() : nullptr;
  }
  if (_panel) {
    engine::Ref<GameStateMain> self(this);
    _panel->_buttonListener = [self](LMDrawingUserUI::ButtonType type) {
      if (!self) return;
      if (type == LMDrawingUserUI::ButtonType::Back) self->OnClickBack();
      if (type == LMDrawingUserUI::ButtonType::Clear) self->OnClickClear();
      if (type == LMDrawingUserUI::ButtonType::Done) self->OnClickDone();
    };
  }
  if (scene && scene->_userCanvas) {
    // The canvas may still hold an earlier turn's strokes, so it is cleared before the stored
    // events are drawn on it.
    scene->_userCanvas->Clear();
    // A drawer back mid-turn goes on from the strokes the server holds of the turn.
    if (const auto* events = scene->TurnEvents(scene->CurrentOrder())) {
      for (const auto& [id, event] : *events) scene->_userCanvas->UpdateEvent(event);
      scene->SetPictureTexture(scene->_userCanvas->GetTexture());
    }
  }
  // Started on entry and stopped in Finish, so samples are posted only during the drawing part.
  if (LMSender* sender = LMSender::Instance()) sender->StartSender();
  if (scene) scene->SetCurrentPictureCenter();
}

void GameStateMain::OnDisable() {
  if (_panel) _panel->_buttonListener = nullptr;
}

// Milliseconds until the drawing part ends, negative once past. With schedule_end_time 1000 and
// input_time 10 it ends at 990 s, so at 985 s this gives 5000. Without a turn or game it gives 0,
// which makes Update finish the drawing.
int64_t GameStateMain::RemainingMS() const {
  GameScene* scene = Scene();
  const GameOrderData* turn = scene ? scene->GetCurrentOrderData() : nullptr;
  const StartGameData* game = scene ? scene->LoomLet() : nullptr;
  if (!turn || !game) return 0;
  return static_cast<int64_t>(std::llround((turn->schedule_end_time - game->input_time) * 1000)) -
         GameTime::UnixTimeStampMSNow();
}

// Feeds the same sample to the sender and to the drawer's canvas, so that what is posted matches
// what is drawn. Pen-up samples are passed on as well, since they separate one stroke from the
// next.
void GameStateMain::CaptureStep() {
  GameScene* scene = Scene();
  if (!scene || !scene->_userCanvas) return;
  PixelData sample = LMCapture::Sample(*scene->_userCanvas);
  if (LMSender* sender = LMSender::Instance()) sender->AddData(scene->CurrentOrder(), sample);
  scene->_userCanvas->UpdatePixel(sample);
}

void GameStateMain::Update() {
  if (_finished) return;
  // Captured before the time check, so that the last frame's sample is in the buffer when Finish
  // flushes it.
  CaptureStep();
  GameScene* scene = Scene();
  const StartGameData* game = scene ? scene->LoomLet() : nullptr;
  const int64_t remaining = RemainingMS();
  // Records the drawing time used so far, which word entry later takes off its limit. With a
  // draw_time of 60 and 12000 ms remaining it is 48000.
  if (scene && game) scene->drawLossTimeMS = static_cast<int>(game->draw_time * 1000 - remaining);
  if (_panel && game) {
    // The divisor is at least 1, so a draw_time of 0 does not divide by zero.
    if (_panel->TimeBer)
      _panel->TimeBer->SetFillAmount(static_cast<float>(remaining) /
                                     static_cast<float>(std::max(1, game->draw_time * 1000)));
    // Seconds are rounded up: 4001 ms shows 5 and 1 ms shows 1, so 0 appears only when time is up.
    if (_panel->TimerText)
      _panel->TimerText->SetText(remaining > 0 ? std::to_string((remaining + 999) / 1000) : "0");
  }
  if (remaining <= 0) Finish();
}

// Undoes the stroke on the drawer's canvas at once, then posts the undo after the buffered samples
// have been flushed; posted earlier, it could reach the server before the stroke it is meant to
// remove.
void GameStateMain::OnClickBack() {
  GameScene* scene = Scene();
  LMSender* sender = LMSender::Instance();
  if (!scene || !sender || _finished) return;
  if (scene->_userCanvas) scene->_userCanvas->Undo();
  // Taken now, because the current turn may have changed by the time the flush completes.
  const int32_t order = scene->CurrentOrder();
  sender->SendDataInBuffer([order] {
    if (NetworkManager* net = NetworkManager::Instance()) net->LoomletEventUndo(order, {});
  });
}

// Works as OnClickBack does: the canvas is cleared at once, and the server is told after the
// flush, so that samples drawn before the clear do not land after it.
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
  // Set before anything else, so that Update, Back and Clear do nothing from here on.
  _finished = true;
  // Stopping also flushes what is still buffered, so the last strokes are sent before word entry
  // begins.
  if (LMSender* sender = LMSender::Instance()) sender->StopSender();
  if (GameScene* scene = Scene()) scene->ChangeTo(scene->_inputText.Get());
}

// --- Word entry ---

void GameStateInputText::OnEnable() {
  LMAnalytics::LogView("input");
  _finished = false;
  GameScene* scene = Scene();
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(DrawingName::TemplateName, FirstRoot(*this));
  _panel = go ? go->GetComponent<DrawingName>() : nullptr;
  if (!_panel || !scene) return;
  go->transform().SetLocalPosition({0, -100, 0});
  engine::Ref<GameStateInputText> self(this);
  // The time allowed is the limit less what drawing used, so an early finish leaves more time for
  // the word. With a limit of 70000 ms and 48000 used, 22000 remain.
  _panel->Init(
      scene->LimitTimeMS() - scene->drawLossTimeMS, [](const std::string&) {},
      [self](const std::string& word) {
        if (self) self->onInputFinish(word);
      },
      [self](const std::string& word) {
        if (self) self->onTimeUp(word);
      });
  // The drawer's canvas still holds the finished picture, which the panel shows beside the word
  // field.
  if (scene->_userCanvas) _panel->SetTexture(scene->_userCanvas->GetTexture());
}

void GameStateInputText::OnDisable() {
  if (_panel) engine::Destroy(_panel->gameObject());
  _panel = nullptr;
}

// Milliseconds to the end of the whole turn; unlike the drawing state's figure, input_time is not
// taken off.
int64_t GameStateInputText::RemainingMS() const {
  GameScene* scene = Scene();
  const GameOrderData* turn = scene ? scene->GetCurrentOrderData() : nullptr;
  if (!turn) return 0;
  return static_cast<int64_t>(std::llround(turn->schedule_end_time * 1000)) -
         GameTime::UnixTimeStampMSNow();
}

// Posts the word for the current turn once. A confirmed word and a time-up can both arrive, and
// the flag lets only the first through.
void GameStateInputText::onInputFinish(const std::string& word) {
  if (_finished) return;
  _finished = true;
  GameScene* scene = Scene();
  NetworkManager* net = NetworkManager::Instance();
  if (scene && net) net->EndTextInput(word, scene->CurrentOrder(), {});
}

// Removes the panel and then posts the word it passed, through the same once-only path. The
// cleared pointer keeps OnDisable from destroying the panel again.
void GameStateInputText::onTimeUp(const std::string& word) {
  if (_panel) engine::Destroy(_panel->gameObject());
  _panel = nullptr;
  onInputFinish(word);
}

// --- Watching ---

void GameStateWait::OnEnable() {
  LMAnalytics::LogView("drawingother");
  ShowCanvas(false);
  if (!_panel) {
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(LMGameWaitUI::TemplateName, FirstRoot(*this));
    _panel = go ? go->GetComponent<LMGameWaitUI>() : nullptr;
  }
  GameScene* scene = Scene();
  if (!scene) return;
  scene->PrepareOtherCanvas();
  // Listens only while this state is enabled; OnDisable drops the connection, so the handler does
  // not touch the watcher's canvas during other screens.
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

// Refreshes the drawer's name, the next-turn notice and the countdown each frame, so they follow a
// change of turn without a separate event.
void GameStateWait::UpdateTimer() {
  GameScene* scene = Scene();
  if (!scene || !_panel) return;
  auto* users = common::UserDataManager::Instance();
  const std::string name = users ? users->GetPlayerName(scene->SenderUserID()) : std::string();
  if (_panel->NameText)
    _panel->NameText->SetText(common::kit::Translate("loomlet_drawing_now", {name}));
  if (_panel->NextUserTurn) _panel->NextUserTurn->SetActive(scene->IsNextSender());
  // Between turns there is no schedule to measure, so the bar and the number keep their last
  // values.
  if (!scene->GetCurrentOrderData()) return;
  const int64_t remaining = RemainingMS();
  // The bar is the share of the whole turn left, with the limit held to at least 1 to avoid
  // dividing by zero.
  if (_panel->TimerBar)
    _panel->TimerBar->SetFillAmount(static_cast<float>(remaining) /
                                    static_cast<float>(std::max<int64_t>(1, scene->LimitTimeMS())));
  if (_panel->TimerText)
    _panel->TimerText->SetText(remaining > 0 ? std::to_string((remaining + 999) / 1000) : "0");
}

void GameStateWait::Update() {
  UpdateTimer();
  // Queued pushes are applied here, frame by frame, so the picture grows only while this state is
  // updating.
  if (GameScene* scene = Scene()) scene->ApplyWsData();
}

// --- Result ---

void GameStateResult::OnEnable() {
  FirebaseAnalytics::ContentView::LogFinish();
  LMAnalytics::LogView("result");
  ShowCanvas(false);
  GameScene* scene = Scene();
  // ShowCanvas has just hidden the drawer's canvas and shown the watcher's; hiding this one too
  // leaves neither over the result.
  if (scene && scene->_otherCanvas) scene->_otherCanvas->gameObject()->SetActive(false);
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(GameResult::TemplateName, FirstRoot(*this));
  _view = go ? go->GetComponent<GameResult>() : nullptr;
  const StartGameData* game = scene ? scene->LoomLet() : nullptr;
  if (_view && game) {
    PictureManager* pictures = scene->_pictureManager.Get();
    // Without a picture manager the result is still built, with an empty picture list.
    _view->Init(game->first_character, game->orders,
                pictures ? pictures->PictureList() : std::vector<Picture*>{});
    engine::Ref<GameStateResult> self(this);
    _view->_onPlayAgain = [self] {
      if (self) self->OnClickPlayAgain();
    };
  }
  // Observers see the result but get no buttons.
  if (IsObserver() || !FirstRoot(*this)) return;
  const common::Theme& theme = common::Theme::Current();
  // The buttons are placed under the root beside the result view, not inside it, so the object
  // given to ShareResult does not contain them and OnDisable has to destroy them separately.
  engine::GameObject* buttons =
      common::kit::Node(FirstRoot(*this), "ResultButtons", {0, -860}, {1080, 150});
  engine::Ref<GameStateResult> self(this);
  auto* again = common::kit::MakeButton(buttons, "LMButtonPlayAgain",
                                        common::kit::Translate("loomlet_play_again"), theme.primary,
                                        {-250, 0}, {440, 130}, 42);
  (void)again->onClick
      .Connect([self] {
        if (self) self->OnClickPlayAgain();
      })
      .Release();
  auto* share =
      common::kit::MakeButton(buttons, "LMButtonShare", common::kit::Translate("loomlet_share"),
                              theme.accent, {250, 0}, {440, 130}, 42);
  (void)share->onClick
      .Connect([self] {
        if (self) self->OnClickShare();
      })
      .Release();
  _buttons = buttons;
}

void GameStateResult::OnClickShare() {
  GameScene* scene = Scene();
  if (!scene || !scene->_share || !_view) return;
  common::ShareController::Param request;
  request._shareObj = _view->gameObject();
  // ShareResult sends the "share" log naming the game.
  scene->_share->ShareResult(request, "loomlet");
}

// Asks the host app to reset the session. Observers are checked again because the view's own
// play-again callback leads here even when no buttons were made.
void GameStateResult::OnClickPlayAgain() {
  if (IsObserver()) return;
  if (auto* wrapper = UnityMessageManagerWrapper::Instance()) wrapper->ResetSession();
}

void GameStateResult::OnDisable() {
  if (_view) engine::Destroy(_view->gameObject());
  if (_buttons) engine::Destroy(_buttons.Get());
  _view = nullptr;
  _buttons = nullptr;
}

}  // namespace loomlet
