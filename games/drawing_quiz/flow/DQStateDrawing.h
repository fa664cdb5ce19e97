#pragma once
#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/drawing_quiz/draw/DQDrawingEventsData.h"

namespace drawing_quiz {

class DQDrawingView;

// Everyone draws their theme at once against the drawing window; observers watch the owner's
// canvas. The state is left only once every final picture has been rendered.
class DQStateDrawing : public StateBase {
 public:
  void PlayEndAnimation(std::function<void()> onComplete = {}) override;
  void OnClickReset();
  void OnClickUndo();
  void OnClickFinish();
  void OnClickRedraw();
  void OnTimesUp();
  void OnReceiveEvent(int32_t userID, const DQOutputEventData& data);

  DQDrawingView* DrawingView() const { return _drawingView.Get(); }
  bool IsFinished() const { return _isFinished; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Finish goes out once the earlier samples' requests are answered, so none of them is lost.
  void SendFinish(std::function<void()> onSuccess);

  engine::Ref<DQDrawingView> _drawingView;
  bool _isFinished = false;
  bool _finishing = false;
  engine::Connection _eventConnection;
};

}  // namespace drawing_quiz
