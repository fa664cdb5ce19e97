#pragma once
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "games/quorvel/data/QVGameData.h"
#include "games/quorvel/ui/QV_UIBase.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/widgets/AbbreviationText.h"

namespace quorvel {

// One candidate's share of the votes: a gauge that grows at one speed for everyone, the
// percentage counting up with it, and the highlight for the most-voted once all have grown.
class QV_ResultVoteCell : public QV_UIBase {
 public:
  static constexpr float RestX = -680;
  static constexpr float EmptyX = -640;
  static constexpr float FullSpan = 620;  // a full gauge ends at EmptyX + FullSpan
  static constexpr float StartDelay = 0.2f;
  static constexpr float FullGrowSeconds = 3.0f;
  static constexpr float EmptyGrowSeconds = 0.5f;

  void Init() override;
  void Show(std::function<void()> onComplete = {}) override;
  void Hide(std::function<void()> onComplete = {}) override;
  void SetData(const QVAnswerData& candidate, int32_t total, int32_t mostVotesCount);
  void ShowHighLight();
  void HideHighLight();
  void ShowPercent();
  void HidePercent();

  float Percent() const;
  bool IsMostVotes() const { return _hasAnswer && _answerData.vote_count == _mostVotesCount; }
  static float GaugeEndX(float share) { return share * FullSpan + EmptyX; }

  engine::Ref<PlayerIcon> _playerIcon;
  engine::Ref<engine::ui::Text> _percent;
  engine::Ref<engine::GameObject> _highLight;
  engine::Ref<engine::GameObject> _gage;
  engine::Ref<AbbreviationText> _abbreviationText;

 private:
  engine::Routine animation(std::function<void()> onComplete);

  int32_t _mostVotesCount = 0;
  int32_t _total = 0;
  QVAnswerData _answerData;
  bool _hasAnswer = false;
};

}  // namespace quorvel
