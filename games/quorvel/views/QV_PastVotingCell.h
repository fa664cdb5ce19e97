#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UIBase.h"
#include "ui/icons/PlayerIcon.h"

namespace quorvel {

// An icon slot of a past game; its picture goes with it (PlayerIcon owns what it is given).
class QV_PlayerIcon : public PlayerIcon {};

// One earlier game in the past-results list: when it was played, until when it can be answered
// or browsed, who played and its summary page.
class QV_PastVotingCell : public QV_UIBase {
 public:
  using SummaryAction = std::function<void(const QVPastAggregationResultData&)>;
  static constexpr int IconSlots = 6;

  void Init() override;
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;
  void SetData(bool isObserver, const QVPastAggregationResultData& entry);
  void SetSummaryAction(SummaryAction action) { _onClickViewSummary = std::move(action); }
  void OnClickViewSummary();
  const QVPastAggregationResultData& Entry() const { return _pastAggregationResultData; }

  // The five date arguments of a UNIX time in the device's local time: year, month, day,
  // hour, minute.
  static std::vector<std::string> DateArgs(int64_t unixSeconds);

  engine::Ref<engine::GameObject> _answerDeadLineRoot;
  engine::Ref<engine::GameObject> _browsingDeadLineRoot;
  engine::Ref<engine::ui::Text> _playTimeText;
  engine::Ref<engine::ui::Text> _answerDeadLineText;
  engine::Ref<engine::ui::Text> _browsingDeadLineText;
  std::vector<engine::Ref<QV_PlayerIcon>> _playingFriendIcons;
  engine::Ref<engine::GameObject> _over;
  engine::Ref<engine::ui::Text> _overText;
  engine::Ref<engine::ui::Button> _viewSummaryButton;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void DestroyIconPictures();

  QVPastAggregationResultData _pastAggregationResultData;
  SummaryAction _onClickViewSummary;
  engine::Connection _click;
  // Pictures asked for an entry shown before are dropped when they arrive.
  uint64_t _generation = 0;
};

}  // namespace quorvel
