/*
 * Steers the game by the record in LMGameDataManager: pushes enter through ReceiveListener, are
 * merged into that record, and the turn accessors read it afresh to choose the next state. Drawing
 * events take a second path: they wait in WsDataQueue until ApplyWsData drains it onto the
 * watcher's canvas or a past turn's picture. Resync feeds both paths from the server's history
 * when pushes may have been lost. The record has to be merged before the strip is built, the state
 * chosen or listeners told, since all of these read it.
 */
#include "games/loomlet/GameScene.h"

#include <algorithm>
#include <cmath>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/input/Touches.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/time/GameTime.h"
#include "frame/util/IfAlive.h"
#include "frame/states/TitleLoadingBase.h"
#include "frame/bridge/WebViewManager.h"
#include "games/loomlet/LMReceiverHandler.h"
#include "games/loomlet/data/LMGameDataManager.h"
#include "games/loomlet/draw/RestoreDrawing.h"
#include "games/loomlet/views/PictureBase.h"
#include "games/loomlet/views/PictureManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/canvas/Drawing.h"

namespace loomlet {

LMGameDataManager* GameScene::GDMgr() { return LMGameDataManager::Instance(); }

// The pointer leads into the manager's own record, so fetch it again after SetGameData instead of
// keeping it across the merge.
const WsLoomletCreatedData* GameScene::LoomletCreateData() const {
  LMGameDataManager* data = GDMgr();
  return data ? &data->LoomLetData() : nullptr;
}

const StartGameData* GameScene::LoomLet() const {
  const WsLoomletCreatedData* record = LoomletCreateData();
  return record && record->loomlet ? &*record->loomlet : nullptr;
}

// Gives 0 both without a game and for a record whose order is 0, which GetState takes as finished.
// Check LoomLet() first where the difference matters, as FollowRecord does.
int32_t GameScene::CurrentOrder() const {
  const StartGameData* game = LoomLet();
  return game ? game->current_order : 0;
}

// Matches the turn's own number, not its place in the list, so the list needs no particular
// sorting.
const GameOrderData* GameScene::GetOrderData(int32_t order) const {
  const StartGameData* game = LoomLet();
  if (!game) return nullptr;
  for (const GameOrderData& turn : game->orders)
    if (turn.order == order) return &turn;
  return nullptr;
}

int32_t GameScene::SenderUserID() const {
  const GameOrderData* turn = GetCurrentOrderData();
  return turn ? turn->user_id : -1;
}

// During turn 3 this looks up turn 4; in the last turn nothing matches and the answer is -1, for
// nobody.
int32_t GameScene::NextUserID() const {
  const GameOrderData* turn = GetOrderData(CurrentOrder() + 1);
  return turn ? turn->user_id : -1;
}

bool GameScene::IsSender() const { return SenderUserID() == common::UserDataManager::UserID(); }
bool GameScene::IsNextSender() const { return NextUserID() == common::UserDataManager::UserID(); }

// Adds both phases in seconds and converts to milliseconds: 60 s of drawing and 20 s of input give
// 80000. The cast comes first so that the sum and product are made in 64 bits.
int64_t GameScene::LimitTimeMS() const {
  const StartGameData* game = LoomLet();
  return game ? (static_cast<int64_t>(game->draw_time) + game->input_time) * 1000 : 0;
}

engine::render::SpritePtr GameScene::GetUserIamge(int32_t userID) const {
  common::UserDataManager* users = common::UserDataManager::Instance();
  return users ? users->GetUserIamge(userID) : nullptr;
}

// No record means the game has not begun, while a record with order 0 means it is over. In
// between, anyone who is not the current drawer, observers included, gets the wait state.
StateBase* GameScene::GetState() const {
  const StartGameData* game = LoomLet();
  if (!game) return _prepare.Get();
  if (game->current_order == 0) return _result.Get();
  return IsSender() ? _main.Get() : _wait.Get();
}

void GameScene::ChangeTo(StateBase* state) {
  if (!state) return;
  if (StateManager* states = StateManager::Instance())
    states->ChangeState(state, StateManager::FadeColorType::None, StateManager::FadeColorType::None,
                        true, 0);
}

bool GameScene::IsCurrent(const engine::Ref<StateBase>& state) const {
  StateManager* states = StateManager::Instance();
  return state && states && states->CurrentState() == state.Get();
}

// The title state is entered before the handlers are connected, so a push handled from then on
// finds it current and only sets where it leads.
void GameScene::Start() {
  initState(false);
  engine::input::Touches::Of(world()).SetMultiTouchEnabled(false);
  ChangeTo(_titleLoading.Get());
  if (LMReceiverHandler* handler = LMReceiverHandler::Instance()) {
    _receiveConnection =
        handler->_onReceiveListener.Connect(common::IfAlive(this, &GameScene::ReceiveListener));
    _resyncConnection =
        handler->OnResyncListener().Connect(common::IfAlive(this, &GameScene::Resync));
  }
  if (_pictureManager) {
    engine::Ref<PictureManager> pictures = _pictureManager;
    _pictureConnection =
        _updateListener.Connect([pictures](NetworkDataType type, const StartGameData& game) {
          if (pictures) pictures->UpdateListener(type, game);
        });
  }
  // The queue starts empty, so drawing events left in it from before the start are not applied.
  WsDataQueue.clear();
}

// Watches for a turn that should have ended. With schedule_end_time 100.5 the end is 100500 ms,
// and the history is read again from 102500 ms on.
void GameScene::Update() {
  const GameOrderData* turn = GetCurrentOrderData();
  if (!turn || _staleResyncOrder == turn->order || IsCurrent(_titleLoading)) return;
  const int64_t end = static_cast<int64_t>(std::llround(turn->schedule_end_time * 1000));
  if (GameTime::UnixTimeStampMSNow() < end + StaleTurnMS) return;
  // One lost push must not strand this device on a turn that is over.
  _staleResyncOrder = turn->order;
  // The turn was marked just before this call; without the mark each later frame would send
  // another request until the reply came.
  Resync();
}

void GameScene::OnDestroy() {
  _receiveConnection.Disconnect();
  _resyncConnection.Disconnect();
  _pictureConnection.Disconnect();
}

// Merges a push into the record and moves the game on. Kinds without a case, such as Destroyed,
// change nothing.
void GameScene::ReceiveListener(NetworkDataType type, const std::string& message) {
  common::ApplicationDataManager* app = common::ApplicationDataManager::Instance();
  // An observer still on the title screen drops the push whole, before the record is touched.
  if (app && app->IsObserver() && IsCurrent(_titleLoading)) return;
  // The channel says only that this is a drawing event; the message tells whether it adds, clears
  // or undoes, or is none of these and falls to the default case.
  if (type == NetworkDataType::PixelData)
    type = Constants::GetNetworkDataType("LoomletEvent", message);
  LMGameDataManager* data = GDMgr();
  if (!data) return;
  auto* title = dynamic_cast<TitleLoadingBase*>(_titleLoading.Get());
  const bool loading = IsCurrent(_titleLoading);
  // While the title screen is up the target is only stored as its next state, so loading is not
  // cut short; otherwise the change happens at once.
  auto lead = [&](StateBase* target) {
    if (loading) {
      if (title) title->SetNextState(target);
    } else {
      ChangeTo(target);
    }
  };
  switch (type) {
    case NetworkDataType::StartGame:
      data->SetGameData(message);
      UpdateChatGroupRoomSessionID();
      // Forced, because the strip may still show the pictures of an earlier game.
      InitPicture(true);
      lead(_loadingDrawer.Get());
      break;
    case NetworkDataType::PixelData:
    case NetworkDataType::ClearPicture:
    case NetworkDataType::UndoPicture:
      WsDataQueue.push_back({"LoomletEvent", message});
      // The drawer's echo: the strip shows what the drawer's canvas holds.
      if (IsCurrent(_main) && _userCanvas) SetPictureTexture(_userCanvas->GetTexture());
      break;
    case NetworkDataType::Update: {
      if (!LoomLet()) return;
      // Taken before the merge; read afterwards it would always equal the new order and no turn
      // change would be seen.
      const int32_t previous = CurrentOrder();
      data->SetGameData(message);
      UpdateChatGroupRoomSessionID();
      InitPicture(false);
      StateBase* target = IsSender() ? _main.Get() : _wait.Get();
      if (loading) {
        if (title) title->SetNextState(target);
      } else if (!IsCurrent(_result) && CurrentOrder() != previous) {
        // An update within the same turn leaves the state alone, so a drawer in the middle of a
        // picture or a name is not thrown back to the start of the turn.
        ChangeTo(target);
      }
      // The record is looked up again because the merge above may have replaced it. Listeners hear
      // of updates that keep the turn too.
      if (const StartGameData* game = LoomLet()) _updateListener.Invoke(type, *game);
      break;
    }
    case NetworkDataType::Finished:
      data->SetGameData(message);
      UpdateChatGroupRoomSessionID();
      InitPicture(false);
      lead(_result.Get());
      if (const StartGameData* game = LoomLet()) _updateListener.Invoke(type, *game);
      break;
    default:
      break;
  }
}

// Builds the strip once unless forced: first letter, then one picture for each turn in the
// record's order.
void GameScene::InitPicture(bool force) {
  if (_picturesBuilt && !force) return;
  const StartGameData* game = LoomLet();
  PictureManager* pictures = _pictureManager.Get();
  if (!game || !pictures) return;
  // Set only once both the record and the strip are there, so a call that came too early does not
  // block a later one.
  _picturesBuilt = true;
  pictures->DeleteAll();
  pictures->AddFirstLetter(game->first_character);
  common::UserDataManager* users = common::UserDataManager::Instance();
  for (const GameOrderData& turn : game->orders)
    pictures->AddPicture(turn, users ? users->GetPlayerName(turn.user_id) : std::string(),
                         game->current_order);
  common::ApplicationDataManager* app = common::ApplicationDataManager::Instance();
  pictures->SetIntercatble(!(app && app->IsObserver()));
}

// A zero id means the record names no chat room, and the one in use is kept.
void GameScene::UpdateChatGroupRoomSessionID() {
  const WsLoomletCreatedData* record = LoomletCreateData();
  NetworkManager* net = NetworkManager::Instance();
  if (!record || !net || record->chat_group_room_session_id == 0) return;
  if (record->chat_group_room_session_id != net->ChatGroupRoomSessionID())
    net->SetChatGroupRoomSessionID(record->chat_group_room_session_id);
}

// A reply that cannot be parsed or has no game leaves the record as it was, yet onComplete still
// runs, so a caller waiting on it can go on.
void GameScene::SetLoomLetHistory(const std::string& json, bool restore,
                                  std::function<void()> onComplete) {
  std::optional<nlohmann::json> parsed = engine::json::Parse(json);
  const bool hasGame = parsed && parsed->is_object() && parsed->contains("loomlet");
  if (hasGame) {
    engine::Log::Info("loomLetJson:" + json);
    if (LMGameDataManager* data = GDMgr()) data->SetGameData(json);
    UpdateChatGroupRoomSessionID();
    InitPicture(false);
  }
  if (restore && hasGame && parsed->contains("loomlet_events") && _restore) {
    std::optional<WsLoomletEventDataList> events =
        engine::json::TryParse<WsLoomletEventDataList>(json);
    if (events) {
      // Remembered before the replay, so that an event arriving late can redraw its turn together
      // with these and not alone.
      for (const PixelOutDataArray& event : events->loomlet_events) Remember(event);
      _restore->Restore(*events, std::move(onComplete));
      // The callback has been handed to Restore; going on to the call below would use a moved-from
      // function.
      return;
    }
  }
  if (onComplete) onComplete();
}

// Refreshes the record and, if not yet built, the strip, but neither replays events nor changes
// state. The reply is ignored if the scene has gone by then.
void GameScene::GetLoomLetHistory() {
  engine::Log::Info("GetLoomLetHistory");
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<GameScene> self(this);
  net->GetLoomLetHistory([self](const std::string& reply) {
    if (self) self->SetLoomLetHistory(reply, false, {});
  });
}

void GameScene::Resync() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net || IsCurrent(_titleLoading)) return;
  engine::Ref<GameScene> self(this);
  // Kept from before the request, so FollowRecord can tell whether the turn moved on while this
  // device was out of touch.
  const int32_t previous = CurrentOrder();
  net->GetLoomLetHistory([self, previous](const std::string& reply) {
    if (!self) return;
    self->SetLoomLetHistory(reply, false, {});
    std::optional<WsLoomletEventDataList> events =
        engine::json::TryParse<WsLoomletEventDataList>(reply);
    if (events) {
      // Queued like pushes: the watcher applies each once, the canvas skipping ids it has.
      const int32_t current = self->CurrentOrder();
      for (const PixelOutDataArray& event : events->loomlet_events) {
        // Compared with the order after the merge: if the turn went from 3 to 4 meanwhile, only
        // events of turn 4 are queued.
        if (event.order != current) continue;
        // Wrapped in the same shape as a pushed message, because ApplyWsData parses every entry as
        // one.
        nlohmann::json message = {{"loomlet_event", event}};
        self->WsDataQueue.push_back({"LoomletEvent", message.dump()});
      }
    }
    self->FollowRecord(previous);
  });
}

// Brings the screen in line with a record that was fetched, not pushed. From 3 to 4 it enters the
// drawer's or watcher's state and tells the listeners; with 0 it goes to the result, whatever the
// previous order was.
void GameScene::FollowRecord(int32_t previousOrder) {
  if (!LoomLet() || IsCurrent(_titleLoading)) return;
  if (CurrentOrder() == 0) {
    if (!IsCurrent(_result)) ChangeTo(_result.Get());
    return;
  }
  if (IsCurrent(_result) || IsCurrent(_prepare) || CurrentOrder() == previousOrder) return;
  if (IsCurrent(_loadingDrawer)) return;  // it leads on at the start time
  ChangeTo(GetState());
  if (const StartGameData* game = LoomLet()) _updateListener.Invoke(NetworkDataType::Update, *game);
}

void GameScene::SetPictureTexture(const engine::render::TexturePtr& texture) {
  if (!_pictureManager) return;
  if (PictureBase* picture = _pictureManager->GetPicture(CurrentOrder()))
    picture->SetTexture(texture);
}

void GameScene::SetCurrentPictureCenter() {
  if (_pictureManager) _pictureManager->SetPictureCenter(CurrentOrder(), true);
}

void GameScene::LoadUsersImage() {
  if (common::UserDataManager* users = common::UserDataManager::Instance())
    users->LoadUsersImage({});
}

void GameScene::OnClickHelpButton() {
  if (WebViewManager* web = WebViewManager::Instance()) web->OpenLoomLetPage();
}

// Clears once per turn: the first event of turn 4 wipes the strokes of turn 3, later ones find the
// order already matching and add to the drawing.
void GameScene::PrepareOtherCanvas() {
  if (!_otherCanvas || otherCanvasOrder == CurrentOrder()) return;
  _otherCanvas->Clear();
  otherCanvasOrder = CurrentOrder();
}

const std::map<int32_t, PixelOutDataArray>* GameScene::TurnEvents(int32_t order) const {
  auto it = _turnEvents.find(order);
  return it == _turnEvents.end() ? nullptr : &it->second;
}

// Keyed by id, so an event that comes twice is held once, and a turn's events are kept in id order
// whatever order they arrived in.
void GameScene::Remember(const PixelOutDataArray& event) {
  _turnEvents[event.order][event.id] = event;
}

// Empties the queue in one go. Past turns are only noted on the way and redrawn at the end, so
// three late events of turn 2 cost one redraw.
void GameScene::ApplyWsData() {
  std::vector<int32_t> redraw;
  while (!WsDataQueue.empty()) {
    WsRawData entry = std::move(WsDataQueue.front());
    WsDataQueue.pop_front();
    NetworkDataType type = Constants::GetNetworkDataType(entry.channel, entry.data);
    if (type != NetworkDataType::PixelData && type != NetworkDataType::ClearPicture &&
        type != NetworkDataType::UndoPicture)
      continue;
    std::optional<WsLoomletEventData> event =
        engine::json::TryParse<WsLoomletEventData>(entry.data);
    if (!event) continue;
    const PixelOutDataArray& e = event->loomlet_event;
    const int32_t current =
        LMGameDataManager::Instance() ? LMGameDataManager::Instance()->CurrentOrder() : 0;
    // Events of the running turn go straight onto the watcher's canvas; the strip is given the
    // texture only when the canvas reports that it took the event.
    if (e.order == current) {
      Remember(e);
      PrepareOtherCanvas();
      if (_otherCanvas && _otherCanvas->UpdateEvent(e))
        SetPictureTexture(_otherCanvas->GetTexture());
    } else if (e.order > 0 && e.order < current && GetOrderData(e.order)) {
      // A late event of a turn that has ended draws into that turn's picture.
      const auto* known = TurnEvents(e.order);
      const bool fresh = !known || !known->count(e.id);
      // Has to follow the test for a known id, which would otherwise find every event already
      // stored. A repeated event therefore causes no redraw.
      Remember(e);
      if (fresh && std::find(redraw.begin(), redraw.end(), e.order) == redraw.end())
        redraw.push_back(e.order);
    }
  }
  for (int32_t order : redraw) RedrawPastTurn(order);
}

// Replays the whole turn instead of adding the late event on top, since its place among the others
// matters.
void GameScene::RedrawPastTurn(int32_t order) {
  const auto* events = TurnEvents(order);
  if (!_lateCanvas || !_pictureManager || !events) return;
  PictureBase* picture = _pictureManager->GetPicture(order);
  if (!picture) return;
  Drawing& canvas = *_lateCanvas;
  canvas.Init(Constants::DRAWING_RESOLUTION, Constants::DRAWING_RESOLUTION);
  // Runs in rising id order: if a stroke with id 8 arrives after an undo with id 9, it is still
  // drawn before that undo.
  for (const auto& [id, event] : *events) canvas.UpdateEvent(event);
  picture->SetTexture(canvas.GetTexture());
}

}  // namespace loomlet
