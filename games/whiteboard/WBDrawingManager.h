#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/whiteboard/WBDrawing.h"
#include "games/whiteboard/WBDrawingHistory.h"
#include "server/whiteboard/WBHistoryOutData.h"
#include "server/whiteboard/WsWhiteboardEventData.h"

namespace whiteboard {

// Connects the pen, the history and the server: samples the pen each frame while drawing is
// on and draws it at once, cuts the samples into batches for WBSender, records the events that
// come back as replies and pushes, re-draws when other events got ahead of its own, sends Undo
// and Clear, and compacts the history into a snapshot when a reply asks for it.
class WBDrawingManager : public SingletonMonoBehaviour<WBDrawingManager> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  static constexpr int SendPixelsCountLimit = 200;

  void SetBoard(WBDrawing* board) { _board = board; }
  WBDrawing* Board() const { return _board.Get(); }

  void StartDrawing();
  void StopDrawing();
  bool IsDrawing() const { return _drawingOn; }
  void Undo();
  void Clear();
  bool CanUndo() const;
  bool CanClear() const;
  // Replaces the held history by the reply's (a reconnect must not hold events twice).
  void Restore(const WBHistoryOutData& history);
  // Reads the whole history again (after the socket reopened, or on return from the
  // background: pushes may have been lost).
  void OnReconnect();
  const engine::render::TexturePtr& GetTexture();
  void DebugRandomDraw(int count) { _debugFrames = count; }

  // One pen sample through the whole path (tests and the debug drawing use it too).
  void DrawSample(const WBPixelData* sample);
  // Records one event by its type; false when the history already held it or could not read it.
  bool RecordEvent(const WBPixelOutDataArray& event, bool draw);
  // Compacts the history up to the newest id minus leaveCount.
  void Unify(int32_t leaveCount);

  WBDrawingHistory& History() { return *History_(); }
  int32_t LocalOrder() const { return _localOrder; }
  engine::Event<NetworkDataType, bool> AddEventListener;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  WBDrawingHistory* History_();
  void SamplePen();
  // Where the one pointer presses, in screen pixels; none for no press or several fingers.
  std::optional<engine::Vec2> PressedPointer() const;
  void OnOwnAdd(int32_t order, const WsWhiteboardEventData& reply, int32_t status);
  void OnPush(NetworkDataType kind, const std::string& message);
  // Redraws what this member drew that the server has not answered for yet.
  void DrawPending();
  void AfterReply(const WsWhiteboardEventData& reply);
  static int32_t OwnUserID();

  std::unique_ptr<WBDrawingHistory> _history;
  engine::Ref<WBDrawing> _board;
  int32_t _localOrder = 1;
  bool _drawingOn = false;
  bool _unifying = false;
  int _debugFrames = 0;
  std::mt19937 _random{std::random_device{}()};
  // Per open or queued batch: the history's record serial when its first sample was drawn.
  std::map<int32_t, uint64_t> _drawnAfter;
  engine::Connection _pushConnection;
  engine::Connection _reconnectConnection;
};

}  // namespace whiteboard
