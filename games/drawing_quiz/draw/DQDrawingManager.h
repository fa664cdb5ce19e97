#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Texture.h"
#include "frame/scenes/SingletonMonoBehaviour.h"
#include "games/drawing_quiz/data/Constants.h"
#include "games/drawing_quiz/draw/DQDrawing.h"
#include "games/drawing_quiz/draw/DQDrawingEventsData.h"
#include "games/drawing_quiz/draw/DQPixelData.h"

namespace drawing_quiz {

// The drawings of a game: captures the local player's pen on their own plane and sends it,
// keeps every drawer's events as the server pushes them, replays a drawing on the question
// plane at the master's speed, and renders every finished drawing into a thumbnail texture on
// an off-screen plane.
class DQDrawingManager : public SingletonMonoBehaviour<DQDrawingManager> {
 public:
  using NetworkDataType = Constants::NetworkDataType;
  using StatusCallback = std::function<void(int32_t status)>;
  static constexpr std::string_view PlanesTemplate = "DQDrawingPlanes";
  static constexpr float TexturePlaybackSpeed = 1000;
  // Added to the drawing window when replay times are clamped: samples sent in the grace.
  static constexpr int64_t ReplayGraceMs = 10000;

  // --- capture ---
  void StartDrawing();
  void StopDrawing();
  void PauseDrawing();
  void ResumeDrawing();
  bool IsCapturing() const { return !_drawingCo.IsDone(); }
  bool IsPause() const { return _isPause; }
  void SendClear(StatusCallback onComplete);
  void SendUndo(StatusCallback onComplete);
  void ClearDrawing();
  void UndoDrawing();
  void ShowMyDrawing();
  void HideMyDrawing();
  // Milliseconds since the first stamped sample or command of this phase (that one is 0).
  int64_t OffsetTime();

  // --- events and replay ---
  // Prepares the planes (once) at 512 x 512, hidden, and forgets every drawer's events.
  void Init();
  void UpdateUserEventList(const DQDrawingEventsData& events);
  void Replay(int32_t userID, float speed, std::function<void()> onComplete);
  void StopReplay();
  bool IsReplaying() const { return !_replayCo.IsDone(); }
  void ClearQuestionDrawing();
  void ShowQuestionDrawing();
  void HideQuestionDrawing();
  engine::render::TexturePtr GetQuestionTexture() const;
  // Renders each player of the record, in record order, then calls back.
  void UpdateUserTextureAll(std::function<void()> onComplete);
  bool IsUpdatingTextures() const { return !_textureCo.IsDone(); }
  engine::render::TexturePtr GetTexture(int32_t userID) const;
  void UpdateMyDrawing(const DQOutputEventData& event);
  void UpdateMyDrawingByUserID(int32_t userID);

  const std::map<int32_t, std::vector<DQOutputEventData>>& UserEventList() const {
    return _userEventList;
  }
  DQDrawing* MyDrawing() const { return _myDrawing.Get(); }
  DQDrawing* QuestionDrawing() const { return _questionDrawing.Get(); }
  DQDrawing* ForTextureDrawing() const { return _forTextureDrawing.Get(); }

  // Once a frame while a question replay runs, with the question plane's texture.
  engine::Event<const engine::render::TexturePtr&> OnReplayingListener;
  // After each pushed event is stored (also one with user id 0, which is not).
  engine::Event<int32_t, const DQOutputEventData&> OnReceiveEventListener;

  // The push receiver's message of the event channel.
  void ReceiveListener(NetworkDataType kind, const std::string& message);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine CaptureRoutine();
  engine::Routine TextureRoutine(std::function<void()> onComplete);
  std::optional<DQPixelData> PointerSample();
  // The drawing window's length plus the grace, for clamping replay times.
  int64_t MaxReplayMs() const;

  engine::Ref<DQDrawing> _myDrawing;
  engine::Ref<DQDrawing> _questionDrawing;
  engine::Ref<DQDrawing> _forTextureDrawing;
  std::map<int32_t, std::vector<DQOutputEventData>> _userEventList;
  std::map<int32_t, engine::render::TexturePtr> _textureDict;
  engine::RoutineHandle _drawingCo;
  engine::RoutineHandle _replayCo;
  engine::RoutineHandle _textureCo;
  int64_t _drawingTimeStamp = 0;
  bool _isPause = false;
  engine::Connection _receiveConnection;
};

}  // namespace drawing_quiz
