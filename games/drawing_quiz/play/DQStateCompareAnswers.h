#pragma once
#include <cstdint>

#include "engine/Object.h"
#include "frame/states/StateBase.h"

namespace drawing_quiz {

class DQCompareAnswersView;
class DQDrawingPictureInfoView;

// The turn's answers side by side under the drawing and its theme; Next (or the countdown's
// end) confirms, and the server's push leads to the next turn or the result.
class DQStateCompareAnswers : public StateBase {
 public:
  void showTitle();
  void showAnswers();
  void OnClickNext();
  void FireBaseEvent(int32_t themeID);

  DQCompareAnswersView* CompareAnswersView() const { return _compareAnswersView.Get(); }
  DQDrawingPictureInfoView* PictureInfoView() const { return _drawingPictureInfoView.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<DQCompareAnswersView> _compareAnswersView;
  engine::Ref<DQDrawingPictureInfoView> _drawingPictureInfoView;
  engine::Connection _disconnectConnection;
};

}  // namespace drawing_quiz
