#pragma once
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UIBase.h"

namespace quorvel {

// The question number before each question.
class QV_GameStartView : public QV_FadeView {
 public:
  void SetData(const QVGameData& record);

  engine::Ref<engine::ui::Text> _questionCountText;
};

// The title between voting and the gauges; a member whose vote did not count sees a note.
class QV_GameResultTitleView : public QV_FadeView {
 public:
  void Init() override;
  void ShowUnAnswerPlayerText();
  void HideUnAnswerPlayerText();

  engine::Ref<engine::GameObject> _unAnswerPlayerText;
};

}  // namespace quorvel
