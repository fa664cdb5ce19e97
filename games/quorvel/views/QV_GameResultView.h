/*
 * Declares the state behind the result screen: public references to its widgets, and private
 * copies of the record and the listeners. SetData replaces the record, while Init drops the
 * listeners but leaves the click connection in place.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/time/RxUnixTimeTimer.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UIBase.h"
#include "games/quorvel/views/QV_ResultVoteCell.h"
#include "ui/widgets/UITimerSlider.h"

namespace quorvel {

// One question's result: a gauge per candidate, the result countdown and, once less than
// NextButtonShowValue of it remains, the Next button for the playing members.
class QV_GameResultView : public QV_FadeView {
 public:
  // A slider value, where Init sets 1 for full. The comparison is strict: at 0.71 the inactive
  // twin still shows, at 0.69 the button takes its place.
  static constexpr float NextButtonShowValue = 0.7f;

  void Init() override;
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;
  void SetData(const QVGameData& record);
  void OnClickNext();
  void HideButton();
  // Replaces both listeners together; passing an empty function silences that event.
  void SetListener(std::function<void()> next, std::function<void()> timeUp) {
    _onClickNextListener = std::move(next);
    _timeUpListener = std::move(timeUp);
  }
  bool IsNextShown() const { return _nextButton && _nextButton->gameObject()->ActiveSelf(); }

  engine::Ref<common::ui::UITimerSlider> _timerSlider;
  engine::Ref<RxUnixTimeTimer> _timer;
  std::vector<engine::Ref<QV_ResultVoteCell>> _resultVoteCells;
  engine::Ref<engine::ui::Text> _questionCount;
  engine::Ref<engine::ui::Text> _questionText;
  engine::Ref<engine::ui::Button> _nextButton;
  engine::Ref<engine::GameObject> _inactiveNextButton;

 protected:
  void Awake() override;

 private:
  void OnFrame();
  void ShowNextButton(bool usable);

  std::function<void()> _onClickNextListener;
  std::function<void()> _timeUpListener;
  // Kept as a copy because Show counts the candidates after SetData has returned.
  QVGameData _gameData;
  engine::Connection _nextClick;
};

}  // namespace quorvel
