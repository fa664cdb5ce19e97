#pragma once
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "frame/time/RxUnixTimeTimer.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UIBase.h"
#include "games/quorvel/views/QV_VoteCell.h"
#include "ui/widgets/UITimerSlider.h"

namespace quorvel {

// The question with one cell per candidate and the answer countdown. A tap picks a candidate
// for good; at time-up the listener gets the pick, 0 for none.
class QV_GameVotingView : public QV_FadeView {
 public:
  using UserListener = std::function<void(int32_t)>;

  void Init() override;
  void Hide(std::function<void()> onComplete = {}) override;
  void SetData(const QVGameData& record);
  void Selected(QV_VoteCell* cell);
  int32_t GetSelectedUserID() const;
  void SetListener(UserListener timeUp, UserListener select) {
    _timeUpListener = std::move(timeUp);
    _selectListener = std::move(select);
  }

  engine::Ref<common::ui::UITimerSlider> _timerSlider;
  engine::Ref<RxUnixTimeTimer> _timer;
  engine::Ref<engine::ui::Text> _timeRemainingText;
  std::vector<engine::Ref<QV_VoteCell>> _voteCells;
  engine::Ref<engine::ui::Text> _questionCount;
  engine::Ref<engine::ui::Text> _questionText;
  engine::Ref<engine::GameObject> _waitForOthersVote;

 private:
  void ShowRemaining();
  void OnTimeUp();

  UserListener _timeUpListener;
  UserListener _selectListener;
};

// "quorvel_gameText_1": the question's number of all of them.
std::string QuestionCountText(const QVGameData& record);
bool IsObserverDevice();

}  // namespace quorvel
