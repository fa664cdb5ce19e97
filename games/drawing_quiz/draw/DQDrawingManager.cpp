/*
 * Turns the local pointer into drawing samples, keeps a log of drawing events per user and replays
 * those logs onto canvas planes. While capture runs, each frame's sample goes both to DQSender and
 * to the player's own plane, stamped relative to the phase's first touch, Clear or Undo. Received
 * events are appended to the log and passed on to listeners. The log feeds the paced replay on the
 * question plane and the per-player textures made on a third plane. Init has to run first, since
 * it creates the planes and empties the log.
 */
#include "games/drawing_quiz/draw/DQDrawingManager.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ui/RawImage.h"
#include "frame/time/GameTime.h"
#include "frame/util/IfAlive.h"
#include "frame/scenes/Template.h"
#include "frame/content/TextureUtil.h"
#include "games/drawing_quiz/DQReceiverHandler.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/data/DQMasterManager.h"
#include "games/drawing_quiz/draw/DQSender.h"
#include "server/UserDataManager.h"
#include "ui/canvas/CanvasPointer.h"

namespace drawing_quiz {

// --- capture ---

void DQDrawingManager::StartDrawing() {
  if (IsCapturing()) return;
  if (DQSender* sender = DQSender::Instance()) sender->StartSender();
  // Zero means that the phase's clock has not started; OffsetTime starts it on first use.
  _drawingTimeStamp = 0;
  _drawingCo = StartRoutine(CaptureRoutine());
  _isPause = false;
  engine::Log::Info("描画開始");
}

void DQDrawingManager::StopDrawing() {
  if (!IsCapturing()) return;
  _drawingCo.Stop();
  _drawingCo = {};
  if (DQSender* sender = DQSender::Instance()) sender->StopSender();
  _isPause = false;
  engine::Log::Info("描画終了");
}

// Stops only the capture: unlike StopDrawing, it leaves the sender running, and the clock is kept.
void DQDrawingManager::PauseDrawing() {
  if (!IsCapturing()) return;
  _drawingCo.Stop();
  _drawingCo = {};
  _isPause = true;
  engine::Log::Info("描画停止");
}

// Needs an earlier PauseDrawing. The clock is not reset, so the time spent paused counts in the
// stamps that follow.
void DQDrawingManager::ResumeDrawing() {
  if (!_isPause || IsCapturing()) return;
  _drawingCo = StartRoutine(CaptureRoutine());
  engine::Log::Info("描画再開");
}

// The first caller in a phase starts the clock and gets 0; a call 250 ms later gets 250. Capture,
// SendClear and SendUndo share this clock, so their events fall on one timeline.
int64_t DQDrawingManager::OffsetTime() {
  const int64_t now = GameTime::UnixTimeStampMSNow();
  if (_drawingTimeStamp == 0) _drawingTimeStamp = now;
  return now - _drawingTimeStamp;
}

// None without a plane, without its image or without a press on the canvas. The time is left at 0
// for CaptureRoutine to stamp, so that only a real hit starts the clock.
std::optional<DQPixelData> DQDrawingManager::PointerSample() {
  DQDrawing* plane = _myDrawing.Get();
  auto* image = plane ? plane->GetComponent<engine::ui::RawImage>() : nullptr;
  if (!image) return std::nullopt;
  auto pixel = common::PressedCanvasPixel(world(), *image, Constants::DRAWING_RESOLUTION,
                                          Constants::DRAWING_RESOLUTION);
  if (!pixel) return std::nullopt;
  return DQPixelData(pixel->x, pixel->y, 0);
}

engine::Routine DQDrawingManager::CaptureRoutine() {
  for (;;) {
    DQPixelData sample = DQPixelData::PenUp();
    if (auto hit = PointerSample()) {
      sample = *hit;
      // Starts the clock on the first touch, which lets that same sample pass the check below.
      sample.time = OffsetTime();
    }
    // Nothing is sent or drawn before the phase's first touch, Clear or Undo.
    if (_drawingTimeStamp > 0) {
      if (DQSender* sender = DQSender::Instance())
        sender->AddData(common::UserDataManager::UserID(), sample);
      if (DQDrawing* plane = _myDrawing.Get()) plane->UpdatePixel(sample);
    }
    co_await engine::NextFrame{};
  }
}

// Only sends: the player's own picture is cleared separately by ClearDrawing. The time is taken
// before the sender is looked up, so the clock starts even without one; the callback then gets 0
// at once.
void DQDrawingManager::SendClear(StatusCallback onComplete) {
  const int64_t time = OffsetTime();
  if (DQSender* sender = DQSender::Instance())
    sender->AddClear(time, std::move(onComplete));
  else if (onComplete)
    onComplete(0);
}

// Works like SendClear; the own plane changes through UndoDrawing or an event given to
// UpdateMyDrawing.
void DQDrawingManager::SendUndo(StatusCallback onComplete) {
  const int64_t time = OffsetTime();
  if (DQSender* sender = DQSender::Instance())
    sender->AddUndo(time, std::move(onComplete));
  else if (onComplete)
    onComplete(0);
}

void DQDrawingManager::ClearDrawing() {
  if (DQDrawing* plane = _myDrawing.Get()) plane->Clear();
}

void DQDrawingManager::UndoDrawing() {
  if (DQDrawing* plane = _myDrawing.Get()) plane->Undo();
}

void DQDrawingManager::ShowMyDrawing() {
  if (DQDrawing* plane = _myDrawing.Get()) plane->Show();
}

void DQDrawingManager::HideMyDrawing() {
  if (DQDrawing* plane = _myDrawing.Get()) plane->Hide();
}

// --- events and replay ---

void DQDrawingManager::OnEnable() {
  // If no handler exists at this moment, nothing is connected until the next enable.
  if (DQReceiverHandler* handler = DQReceiverHandler::Instance())
    _receiveConnection = handler->_onReceiveListener.Connect(
        common::IfAlive(this, &DQDrawingManager::ReceiveListener));
}

void DQDrawingManager::OnDisable() { _receiveConnection.Disconnect(); }

void DQDrawingManager::ReceiveListener(NetworkDataType kind, const std::string& message) {
  if (kind != NetworkDataType::Event) return;
  auto parsed = engine::json::Parse(message);
  // A message that does not hold an event object is not an event.
  if (!parsed || !parsed->is_object()) return;
  auto it = parsed->find("drawing_quiz_event");
  if (it == parsed->end() || !it->is_object()) return;
  DQReceiveEventData received;
  from_json(*parsed, received);
  const DQOutputEventData& event = received.drawing_quiz_event;
  // Logged before the listeners run, so they find the event already in the list. An event with
  // user id 0 is not logged but is still announced.
  if (event.user_id != 0) _userEventList[event.user_id].push_back(event);
  OnReceiveEventListener.Invoke(event.user_id, event);
}

void DQDrawingManager::Init() {
  if (!_myDrawing) {
    engine::GameObject* planes = nullptr;
    if (const auto* builder = TemplateRegistry::Find(std::string(PlanesTemplate)))
      planes = (*builder)(gameObject());
    else
      engine::Log::Error("no template " + std::string(PlanesTemplate));
    if (planes) {
      auto found = planes->GetComponentsInChildren<DQDrawing>(true);
      // The planes are told apart by their position among the children: own drawing, question,
      // texture source. Reordering them in the template would swap their roles, and with fewer
      // than three none is set.
      if (found.size() >= 3) {
        _myDrawing = found[0];
        _questionDrawing = found[1];
        _forTextureDrawing = found[2];
      }
    }
  }
  // Runs on every call, so a repeated Init sets up and hides the existing planes again instead of
  // building new ones.
  for (DQDrawing* plane : {_myDrawing.Get(), _questionDrawing.Get(), _forTextureDrawing.Get()}) {
    if (!plane) continue;
    plane->Init(Constants::DRAWING_RESOLUTION, Constants::DRAWING_RESOLUTION);
    plane->Hide();
  }
  _userEventList.clear();
}

// Appends to what is already logged and does not look for duplicates. An id logged twice is still
// drawn once, because the replay skips processed ids.
void DQDrawingManager::UpdateUserEventList(const DQDrawingEventsData& events) {
  for (const DQOutputEventData& event : events.drawing_quiz_events)
    _userEventList[event.user_id].push_back(event);
}

// Takes the drawing window's length from the record, then the master's draw_time, then the fixed
// master's, moving on whenever the value is not above 0. A window of 60 seconds gives 60000 ms
// plus ReplayGraceMs.
int64_t DQDrawingManager::MaxReplayMs() const {
  int64_t seconds = 0;
  if (const DQGameDataManager* data = DQGameDataManager::Instance()) {
    const TimeStampData& window = data->GameData().drawing_data.time;
    seconds = window.schedule_end - window.start;
  }
  if (seconds <= 0)
    if (const DQMasterManager* master = DQMasterManager::Instance())
      seconds = master->MasterData().draw_time;
  if (seconds <= 0) seconds = DQMasterDummy().draw_time;
  return seconds * 1000 + ReplayGraceMs;
}

void DQDrawingManager::Replay(int32_t userID, float speed, std::function<void()> onComplete) {
  // The old routine has to end before the plane is cleared, or it would go on drawing into the new
  // replay.
  StopReplay();
  ClearQuestionDrawing();
  auto it = _userEventList.find(userID);
  DQDrawing* plane = _questionDrawing.Get();
  // onComplete is not called here, unlike for a user whose log exists but is empty, where it runs
  // at once.
  if (it == _userEventList.end() || !plane) return;
  // The routine belongs to the plane, not to this manager, so the callback checks that the manager
  // still exists.
  engine::Ref<DQDrawingManager> self(this);
  _replayCo = plane->UpdateEventsAsync(
      it->second, speed,
      [self, onComplete = std::move(onComplete)] {
        // Dropped before onComplete runs, so a next replay started from there keeps its new
        // handle.
        if (self) self->_replayCo = {};
        if (onComplete) onComplete();
      },
      MaxReplayMs());
}

void DQDrawingManager::StopReplay() {
  _replayCo.Stop();
  _replayCo = {};
}

void DQDrawingManager::Update() {
  if (IsReplaying()) OnReplayingListener.Invoke(GetQuestionTexture());
}

void DQDrawingManager::ClearQuestionDrawing() {
  if (DQDrawing* plane = _questionDrawing.Get()) {
    // Without forgetting the ids, the next replay would skip every event this plane has already
    // shown.
    plane->ClearProcessedEvent();
    plane->Clear();
  }
}

void DQDrawingManager::ShowQuestionDrawing() {
  if (DQDrawing* plane = _questionDrawing.Get()) plane->Show();
}

void DQDrawingManager::HideQuestionDrawing() {
  if (DQDrawing* plane = _questionDrawing.Get()) plane->Hide();
}

engine::render::TexturePtr DQDrawingManager::GetQuestionTexture() const {
  DQDrawing* plane = _questionDrawing.Get();
  return plane ? plane->GetTexture() : nullptr;
}

void DQDrawingManager::UpdateUserTextureAll(std::function<void()> onComplete) {
  // A run still in progress is cut off, and its onComplete is not called.
  _textureCo.Stop();
  _textureCo = StartRoutine(TextureRoutine(std::move(onComplete)));
}

engine::Routine DQDrawingManager::TextureRoutine(std::function<void()> onComplete) {
  // The ids are copied because the record may be merged while the routine waits between players.
  std::vector<int32_t> players;
  if (const DQGameDataManager* data = DQGameDataManager::Instance())
    for (const auto& player : data->GameData().player_data) players.push_back(player.user_id);
  for (int32_t userID : players) {
    DQDrawing* plane = _forTextureDrawing.Get();
    // Without a usable plane the remaining players are given up, but onComplete still runs, so it
    // does not prove that each player has a texture.
    if (!plane || !plane->GetTexture()) break;
    // Each player is drawn whole: the ids applied for the previous one are forgotten.
    plane->ClearProcessedEvent();
    plane->Clear();
    auto it = _userEventList.find(userID);
    if (it != _userEventList.end() && !it->second.empty()) {
      // Shared with the callback because the plane's routine can outlive this one when
      // UpdateUserTextureAll restarts it.
      auto done = std::make_shared<bool>(false);
      auto handle = plane->UpdateEventsAsync(
          it->second, TexturePlaybackSpeed, [done] { *done = true; }, MaxReplayMs());
      // A plane that goes away ends its routine without completing it.
      while (!*done && !handle.IsDone()) co_await engine::NextFrame{};
      // Skips the copy, so a half-drawn picture is not stored for this player.
      if (!*done) continue;
    }
    // The plane is looked up again because it may have gone during the wait. A copy is stored
    // since the plane is reused for the next player; a player without events gets the cleared
    // canvas.
    if (DQDrawing* after = _forTextureDrawing.Get(); after && after->GetTexture())
      _textureDict[userID] = TextureUtil::Copy(*after->GetTexture());
  }
  if (onComplete) onComplete();
}

// Null until TextureRoutine has stored a picture for this user; a later run replaces it.
engine::render::TexturePtr DQDrawingManager::GetTexture(int32_t userID) const {
  auto it = _textureDict.find(userID);
  return it == _textureDict.end() ? nullptr : it->second;
}

void DQDrawingManager::UpdateMyDrawing(const DQOutputEventData& event) {
  if (DQDrawing* plane = _myDrawing.Get()) plane->UpdateEvent(event);
}

// Applies the user's log at once, in logged order rather than by id. The plane is not cleared
// first, so the events add to what it already shows.
void DQDrawingManager::UpdateMyDrawingByUserID(int32_t userID) {
  auto it = _userEventList.find(userID);
  DQDrawing* plane = _myDrawing.Get();
  if (it == _userEventList.end() || !plane) return;
  for (const DQOutputEventData& event : it->second) plane->UpdateEvent(event);
}

}  // namespace drawing_quiz
