/*
 * Connects the pen, the server and the board's history. Pen samples are drawn at once and gathered
 * by the sender into batches; a batch enters the history only when the server's reply gives it an
 * id. Pushes from the server and replies to the own calls both go through RecordEvent, where the
 * history drops an event it already holds. A full replay puts recorded events in id order and then
 * draws the pending batches on top. After a reconnect the whole history is fetched and replaces
 * the held one.
 */
#include "games/whiteboard/WBDrawingManager.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ui/RawImage.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/util/IfAlive.h"
#include "frame/util/Util.h"
#include "games/whiteboard/WBGameDataManager.h"
#include "games/whiteboard/WBReceiverHandler.h"
#include "games/whiteboard/WBSender.h"
#include "server/NetworkManager.h"
#include "server/Receiver.h"
#include "server/UserDataManager.h"
#include "server/whiteboard/WBUnifyTextureData.h"
#include "ui/canvas/CanvasHitTest.h"
#include "ui/canvas/CanvasPointer.h"

namespace whiteboard {

using Type = Constants::NetworkDataType;

int32_t WBDrawingManager::OwnUserID() { return common::UserDataManager::UserID(); }

// Created on first use, so a call that comes before Start also finds a history with its replay
// hook set.
WBDrawingHistory* WBDrawingManager::History_() {
  if (!_history) {
    _history = std::make_unique<WBDrawingHistory>(Constants::DRAWING_RESOLUTION_WIDTH,
                                                  Constants::DRAWING_RESOLUTION_HEIGHT);
    _history->onReplayed = [this] { DrawPending(); };
  }
  return _history.get();
}

void WBDrawingManager::Start() {
  History_();
  WBReceiverHandler* handler = WBReceiverHandler::Require();
  if (!handler) return;
  // IfAlive guards the handlers against a signal that comes after this object is gone; OnDestroy
  // also disconnects them.
  _pushConnection = handler->_onReceiveListener.Connect(
      common::IfAlive(this, [](WBDrawingManager& self, NetworkDataType kind,
                               const std::string& message) { self.OnPush(kind, message); }));
  _reconnectConnection =
      handler->OnResyncListener().Connect(common::IfAlive(this, &WBDrawingManager::OnReconnect));
}

void WBDrawingManager::OnDestroy() {
  _pushConnection.Disconnect();
  _reconnectConnection.Disconnect();
}

void WBDrawingManager::StartDrawing() {
  if (_drawingOn) return;
  _drawingOn = true;
  engine::Log::Info("描画開始");
}

void WBDrawingManager::StopDrawing() {
  if (!_drawingOn) return;
  _drawingOn = false;
  engine::Log::Info("描画終了");
}

void WBDrawingManager::Update() {
  if (_drawingOn) {
    if (_debugFrames > 0) {
      --_debugFrames;
      const WBGameDataManager* data = WBGameDataManager::Instance();
      std::uniform_int_distribution<int> xs(100, 411), ys(100, 979);
      for (int i = 0; i < 50; ++i) {
        // The random ranges lie inside the 512 x 1080 board, so each sample counts as a drawn one.
        WBPixelData sample{xs(_random), ys(_random),
                           data ? data->menuData().colorType : Constants::ColorType::Black,
                           data ? data->menuData().thicknessType : Constants::ThicknessType::Thin};
        DrawSample(&sample);
      }
      // A null sample ends the stroke, so each frame's 50 samples form a stroke of their own.
      DrawSample(nullptr);
    } else {
      SamplePen();
    }
  }
  if (WBDrawing* board = _board.Get()) board->UpdateTexture(*History_());
}

std::optional<engine::Vec2> WBDrawingManager::PressedPointer() const {
  return common::PressedPointer(world());
}

void WBDrawingManager::SamplePen() {
  auto* receiver = common::Receiver::Instance();
  if (!receiver || !receiver->IsOpen()) return;
  const WBGameDataManager* data = WBGameDataManager::Instance();
  // An x of -1 means a lifted pen and stays unless a board pixel is found below.
  WBPixelData sample{-1, -1, Constants::ColorType::Black, Constants::ThicknessType::Thin};
  if (data) {
    sample.tt = data->menuData().thicknessType;
    // The eraser is a pen in the board's background colour, so erasing is recorded, sent and
    // undone like any other stroke.
    sample.ct = data->IsEraser() ? Constants::ColorType::White : data->menuData().colorType;
  }
  // A press on other UI counts as a lifted pen, so using a button does not draw beneath it.
  if (auto pointer = PressedPointer(); pointer && !common::Util::IsUGUIHit(*pointer)) {
    WBDrawing* board = _board.Get();
    const engine::ui::RawImage* image = board ? board->Image() : nullptr;
    if (image) {
      if (auto px = common::ScreenPointToCanvasPixel(*image, *pointer, History_()->Width(),
                                                     History_()->Height())) {
        sample.x = px->x;
        sample.y = px->y;
      }
    }
  }
  // Passed on even with the pen up, since that is what ends a stroke and sends its batch.
  DrawSample(&sample);
}

void WBDrawingManager::DrawSample(const WBPixelData* sample) {
  WBSender* sender = WBSender::Instance();
  if (!sender) return;
  // The sender takes the sample before it is drawn, so that the open batch and its order are known
  // for the mark below.
  const int count = sender->AddData(_localOrder, sample);
  // try_emplace keeps the mark of the batch's first drawn sample. Entries with a higher serial
  // were recorded after the batch began to show.
  if (sample && sample->x >= 0 && sender->HasOpenBatch())
    _drawnAfter.try_emplace(sender->OpenOrder(), History_()->LastSerial());
  const bool ended = History_()->UpdatePixel(sample);
  // A long stroke is sent in parts as soon as the count reaches the limit; a short one goes when
  // the pen lifts.
  if ((count >= SendPixelsCountLimit || ended) && sender->HasOpenBatch()) {
    // The next batch needs an order of its own, as replies are matched to their marks by it.
    ++_localOrder;
    engine::Ref<WBDrawingManager> self(this);
    sender->SendData([self](int32_t order, const WsWhiteboardEventData& reply, int32_t status) {
      if (self) self->OnOwnAdd(order, reply, status);
    });
  }
  if (WBDrawing* board = _board.Get()) board->UpdateTexture(*History_());
}

void WBDrawingManager::OnOwnAdd(int32_t order, const WsWhiteboardEventData& reply, int32_t status) {
  // Without a mark no serial is greater than this, so no entry counts as recorded later.
  uint64_t drawnAfter = std::numeric_limits<uint64_t>::max();
  if (auto it = _drawnAfter.find(order); it != _drawnAfter.end()) {
    drawnAfter = it->second;
    _drawnAfter.erase(it);
  }
  if (status == WBSender::StatusBoardFull) {
    engine::Log::Warning("NO SPACE");
    // The batch never became an entry, so rebuilding the board from the recorded events takes back
    // what was drawn ahead of the reply.
    History_()->RestoreHistory();
  } else if (!WBSender::IsStored(reply, status)) {
    engine::Log::Warning("whiteboard: a batch was given up after its resends (status " +
                         std::to_string(status) + ")");
    History_()->RestoreHistory();
  } else {
    // Events recorded after this batch was drawn lie over it here; those with a lower id
    // lie under it everywhere else.
    bool overtaken = false;
    // Say the batch was drawn at serial 7 and event 20 came in as serial 8. If the reply gives the
    // batch id 21, event 20 belongs under it and a replay is needed; with id 19, event 20 already
    // lies correctly on top.
    for (const auto& e : History_()->PixelHistory().GetHistories())
      if (e->serial > drawnAfter && e->order < reply.whiteboard_event.id) overtaken = true;
    // Recorded without drawing, because the pen has already put these pixels in the buffer.
    RecordEvent(reply.whiteboard_event, false);
    if (overtaken) History_()->RestoreHistory();
  }
  AfterReply(reply);
}

void WBDrawingManager::AfterReply(const WsWhiteboardEventData& reply) {
  // The server asks for a snapshot in its reply to an event this client sent.
  if (reply.unify_request) Unify(reply.unify_leave_count);
}

bool WBDrawingManager::RecordEvent(const WBPixelOutDataArray& event, bool draw) {
  const Type type = Constants::GetNetworkEventDataType(event.type);
  bool recorded = false;
  switch (type) {
    case Type::PixelData:
      recorded = History_()->AddPixels(event, draw);
      break;
    case Type::ClearPicture:
      recorded = History_()->AddClear(event, draw);
      break;
    case Type::UndoPicture:
      recorded = History_()->AddUndo(event, draw);
      break;
    case Type::Unify:
      recorded = History_()->AddUnify(event, draw);
      break;
    default:
      return false;
  }
  // An event already held ends here, so listeners hear of each one once even when it comes as both
  // push and reply.
  if (!recorded) return false;
  // Keeps local orders above each recorded id: after event 41 the next batch gets at least 42.
  _localOrder = std::max(_localOrder, event.id + 1);
  AddEventListener.Invoke(type, draw);
  if (auto latest = History_()->PixelHistory().GetLatestHistory())
    engine::Log::Info("last order:" + std::to_string(latest->order));
  return true;
}

void WBDrawingManager::DrawPending() {
  WBSender* sender = WBSender::Instance();
  if (!sender) return;
  // Drawn under the own user id and not as the local pen, whose previous sample belongs to the
  // stroke in progress.
  for (const auto& samples : sender->PendingSamples())
    History_()->UpdatePixels(OwnUserID(), samples);
}

void WBDrawingManager::OnPush(NetworkDataType kind, const std::string& message) {
  if (kind == Type::UnifyRequest) {
    engine::Log::Warning("WhiteboardUnifyRequest received in WebSocket?? ");
    return;
  }
  auto parsed = engine::json::Parse(message);
  if (!parsed || !parsed->is_object()) return;
  WsWhiteboardEventData data;
  from_json(*parsed, data);
  auto* app = common::ApplicationDataManager::Instance();
  auto* net = NetworkManager::Instance();
  // A stand-alone client without a session takes over the id from the first push that carries one;
  // an id already set is kept.
  if (app && app->IsStandAlone() && net && net->ChatGroupRoomSessionID() == 0 &&
      data.chat_group_room_session_id != 0)
    net->SetChatGroupRoomSessionID(data.chat_group_room_session_id);
  RecordEvent(data.whiteboard_event, true);
}

void WBDrawingManager::Undo() {
  WBSender* sender = WBSender::Instance();
  NetworkManager* net = NetworkManager::Instance();
  // Refused while a batch is on its way: the newest stroke has no server id yet, so an older one
  // would be undone in its place.
  if (!net || (sender && sender->IsSending())) return;
  auto own = History_()->PixelHistory().GetPixelHistoriesByUserID(OwnUserID(), true);
  if (own.empty()) return;
  engine::Ref<WBDrawingManager> self(this);
  // The list is in id order, so the last entry is the member's newest live Add or Clear. The board
  // changes only when the reply comes.
  net->WhiteboardEventUndo(own.back()->order, [self](const WsWhiteboardEventData& reply) {
    if (!self) return;
    self->RecordEvent(reply.whiteboard_event, true);
    self->AfterReply(reply);
  });
}

void WBDrawingManager::Clear() {
  WBSender* sender = WBSender::Instance();
  NetworkManager* net = NetworkManager::Instance();
  if (!net || (sender && sender->IsSending())) return;
  engine::Ref<WBDrawingManager> self(this);
  net->WhiteboardEventClear([self](const WsWhiteboardEventData& reply) {
    if (!self) return;
    self->RecordEvent(reply.whiteboard_event, true);
    self->AfterReply(reply);
  });
}

bool WBDrawingManager::CanUndo() const {
  // Uses the same query as Undo, so both agree on whether there is an entry to withdraw.
  return _history && !_history->PixelHistory().GetPixelHistoriesByUserID(OwnUserID(), true).empty();
}

bool WBDrawingManager::CanClear() const {
  if (!_history) return false;
  auto latest = _history->PixelHistory().GetLatestHistory();
  // A second Clear in a row would change nothing. Any later entry, even an Undo of that Clear,
  // allows one again.
  return latest && latest->type != Type::ClearPicture;
}

void WBDrawingManager::Restore(const WBHistoryOutData& history) {
  // A known history replaces the held one, even an empty one: a board the server no longer
  // has would otherwise hold ids that new events reuse.
  History_()->Reset();
  // Recorded without drawing, so the board is replayed once at the end and not for each event.
  for (const auto& event : history.whiteboard_events) RecordEvent(event, false);
  History_()->RestoreHistory();
}

void WBDrawingManager::OnReconnect() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<WBDrawingManager> self(this);
  net->WhiteboardGetHistory(WBHistoryInData{},
                            [self](const std::optional<WBHistoryOutData>& history) {
                              // No value means that the history is not known, and the held board
                              // stays as it is.
                              if (!self || !history) return;
                              engine::Log::Info("get history after reconnect");
                              self->Restore(*history);
                            });
}

const engine::render::TexturePtr& WBDrawingManager::GetTexture() {
  // Static because the method returns a reference, which must stay valid when there is no board.
  static const engine::render::TexturePtr none;
  WBDrawing* board = _board.Get();
  return board ? board->GetTexture() : none;
}

void WBDrawingManager::Unify(int32_t leaveCount) {
  auto latest = History_()->PixelHistory().GetLatestHistory();
  // A leaveCount as high as the latest id would give a snapshot id of 0 or less, which the history
  // refuses.
  if (!latest || leaveCount >= latest->order || _unifying) return;
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Log::Info("do unify");
  WBUnifyInData data;
  // With a latest id of 120 and a leaveCount of 20 the snapshot covers ids up to 100, and later
  // events stay separate entries that can still be undone.
  data.id = latest->order - leaveCount;
  // Rendered on a copy, so the shown board does not jump back and unsent strokes stay out of the
  // snapshot.
  WBDrawingHistory copy(*History_());
  copy.RestoreHistory(data.id);
  if (!data.textureData.ToJson(copy.Width(), copy.Height(), copy.GetPixels())) return;
  // Set only once the picture is encoded, so a failed encoding does not block later requests. The
  // reply clears it again.
  _unifying = true;
  engine::Ref<WBDrawingManager> self(this);
  net->WhiteboardUnify(data, [self](const WsWhiteboardEventData& reply) {
    if (!self) return;
    self->_unifying = false;
    // The own snapshot is recorded like any other event, and replaces the entries it covers only
    // once the server has answered.
    self->RecordEvent(reply.whiteboard_event, true);
  });
}

}  // namespace whiteboard
