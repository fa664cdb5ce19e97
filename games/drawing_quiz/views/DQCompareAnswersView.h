#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/time/TimeStampData.h"
#include "games/drawing_quiz/data/DQGameData.h"
#include "games/drawing_quiz/views/DQAnswerCellView.h"
#include "games/drawing_quiz/views/DQTimer.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/widgets/GameObjectGroup.h"

namespace drawing_quiz {

// Every answer of the turn beside the theme: a title, the answer cells, a countdown over the
// result window and a Next footer usable 10 s into it.
class DQCompareAnswersView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQCompareAnswersView";
  static constexpr const char* TitlePicture = "DQ/DQCompareAnswersTitle";
  // Its size in pixels, the same as the title's rectangle.
  static constexpr engine::Vec2 TitleSize{1080, 360};
  static constexpr int AlertSeconds = 10;
  // Seconds into the window before Next is usable.
  static constexpr int NextCoveredSeconds = 10;

  void Init(const TimeStampData& window, std::function<void()> onClickNext,
            std::function<void()> onTimesUp);
  void StartTitleVfx(std::function<void()> onComplete);
  void ShowUI(bool isObserver, const DQGameData& record,
              const std::vector<DQGamePlayerAnswerData>& answers);
  void ShowAnswers(const DQGameData& record, const std::vector<DQGamePlayerAnswerData>& answers);
  void SetPlayerIconDisconnect(const DQGameData& record);
  void ShowTimer();
  void HideTimer();
  void ShowFooter() { viewkit::SetShown(_footerRoot, true); }
  void HideFooter() { viewkit::SetShown(_footerRoot, false); }
  void HideTitle() { viewkit::SetShown(_titleImageObj, false); }
  void HideAnswers() { viewkit::SetShown(_answerCellViewRoot, false); }
  void setFooterInteractable(bool flag);
  void OnClickNext();
  void OnTimesUp();

  bool IsFooterInteractable() const { return _footerGroup && _footerGroup->interactable; }
  bool IsFooterShown() const { return viewkit::Shown(_footerRoot); }
  bool IsWaitTextShown() const { return viewkit::Shown(_waitTextObj); }
  bool IsTimerShown() const { return viewkit::Shown(_timerRoot); }
  DQTimer* Timer() const { return _timer.Get(); }
  const std::vector<engine::Ref<DQAnswerCellView>>& Cells() const { return _answerCellViews; }

  static engine::GameObject* Build(engine::GameObject* parent);
  // The title's art with `text`, filling `parent`: drawn live, and what the content's title
  // pictures were rendered from.
  static engine::GameObject* BuildTitleArt(engine::GameObject* parent, const std::string& text);

  engine::Ref<engine::GameObject> _answerCellViewRoot;
  engine::Ref<engine::GameObject> _titleImageObj;
  engine::Ref<engine::GameObject> _titleFallback;
  engine::Ref<engine::GameObject> _footerRoot;
  engine::Ref<engine::ui::CanvasGroup> _footerGroup;
  engine::Ref<common::GameObjectGroup> _footerCovers;
  engine::Ref<engine::GameObject> _timerRoot;
  engine::Ref<DQTimer> _timer;
  engine::Ref<engine::GameObject> _waitTextObj;
  std::vector<engine::Ref<DQAnswerCellView>> _answerCellViews;

 private:
  std::function<void()> _onClickNext;
  std::function<void()> _onTimesUp;
};

}  // namespace drawing_quiz
