#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Disposable.h"
#include "engine/Object.h"
#include "engine/render/Texture.h"
#include "frame/states/StateBase.h"
#include "games/drawing_quiz/data/DQGameData.h"

namespace drawing_quiz {

class DQAnswerInputView;
class DQAnswerPresenter;
class DQAnswerReultView;
class DQDrawingPictureInfoView;
class DQQuestionerView;

// One question turn: answerers type the drawer's theme on the kana keyboard while the drawing
// is replayed; the drawer and observers watch the answers come in. Everyone moves to the
// comparison once the record shows every answerer judged.
class DQStateGameMain : public StateBase {
 public:
  // After a failed submission once the countdown is over, the next try follows this late.
  static constexpr double ResubmitSeconds = 1;

  void Show(const DQGameData& record);
  void ShowDrawingPictureInfo(const DQOrderData& order);
  void ShowQuestionerView(const DQGameData& record,
                          const std::vector<DQGamePlayerAnswerData>& answers);
  void ShowAnswerView(const DQGameData& record, int32_t userID);
  engine::render::TexturePtr GetThumbnailTexture(int32_t userID) const;
  void SendAnswerDecision(const std::string& answer);
  void DrawingPictureReplaying(const engine::render::TexturePtr& texture);
  void ShowPreviewImage(int32_t userID);

  DQDrawingPictureInfoView* PictureInfoView() const { return _drawingPictureInfoView.Get(); }
  DQAnswerInputView* AnswerInputView() const { return _answerInputView.Get(); }
  DQQuestionerView* QuestionerView() const { return _questionerView.Get(); }
  DQAnswerReultView* AnswerResultView() const { return _answerReultView.Get(); }
  bool IsSendBlock() const { return _sendBlock; }
  bool IsSubmitted() const { return _submitted; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsQuestionerOrObserver(const DQOrderData& order) const;
  void MoveToCompare();

  engine::Ref<DQAnswerPresenter> _answerPresenter;
  engine::Ref<DQDrawingPictureInfoView> _drawingPictureInfoView;
  engine::Ref<DQAnswerInputView> _answerInputView;
  engine::Ref<DQQuestionerView> _questionerView;
  engine::Ref<DQAnswerReultView> _answerReultView;
  bool _sendBlock = false;
  bool _submitted = false;
  bool _inputCreated = false;
  engine::Connection _updateConnection;
  engine::Connection _replayConnection;
  engine::rx::Disposable _resubmit;
};

}  // namespace drawing_quiz
