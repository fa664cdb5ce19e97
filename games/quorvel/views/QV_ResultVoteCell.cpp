/*
 * Animates one candidate's share of the votes as a growing gauge with a running percentage.
 * SetData stores the counts and Show starts the routine that reads them, so SetData has to come
 * first. The routine waits, starts the gauge, and lights the highlight only after the full growing
 * time. Init stops all of this and puts the gauge back at its resting place.
 */
#include "games/quorvel/views/QV_ResultVoteCell.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/Ease.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "games/quorvel/views/QVCandidateParts.h"

namespace quorvel {

namespace {
std::string PercentText(int value) { return std::to_string(value) + "%"; }
}  // namespace

// A share from 0 to 1, not a percentage: 3 of 8 votes give 0.375. Returns 0 before SetData and
// when nobody voted, which also avoids a division by zero.
float QV_ResultVoteCell::Percent() const {
  if (_total <= 0 || !_hasAnswer) return 0;
  return static_cast<float>(_answerData.vote_count) / static_cast<float>(_total);
}

void QV_ResultVoteCell::Init() {
  StopAllRoutines();
  gameObject()->SetActive(false);
  if (_playerIcon) {
    _playerIcon->DestroySprite();
    _playerIcon->Init();
  }
  HideHighLight();
  _mostVotesCount = 0;
  _total = 0;
  _answerData = {};
  _hasAnswer = false;
  if (_gage) {
    auto* rect = engine::ui::RectTransform::Of(_gage.Get());
    // A tween still running would move the gauge away again after the reset below.
    engine::Tween::KillTweensOf(rect);
    rect->SetAnchoredPosition({RestX, 0});
  }
}

void QV_ResultVoteCell::SetData(const QVAnswerData& candidate, int32_t total,
                                int32_t mostVotesCount) {
  _answerData = candidate;
  _hasAnswer = true;
  _total = total;
  _mostVotesCount = mostVotesCount;
  ShowCandidate(_playerIcon.Get(), _abbreviationText.Get(), candidate.user_image,
                candidate.user_name);
  if (_percent) _percent->SetText(PercentText(0));
}

void QV_ResultVoteCell::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  // Showing the cell twice restarts the animation instead of running two at once.
  StopAllRoutines();
  StartRoutine(animation(std::move(onComplete)));
}

void QV_ResultVoteCell::Hide(std::function<void()> onComplete) {
  gameObject()->SetActive(false);
  if (onComplete) onComplete();
}

engine::Routine QV_ResultVoteCell::animation(std::function<void()> onComplete) {
  co_await engine::WaitSeconds{StartDelay};
  float share = Percent();
  engine::ui::RectTransform* rect = _gage ? engine::ui::RectTransform::Of(_gage.Get()) : nullptr;
  engine::Ref<engine::ui::Text> percent = _percent;
  if (rect) engine::Tween::KillTweensOf(rect);
  if (share > 0) {
    if (rect) {
      // The text follows the tween's own progress, so it reaches floor(share * 100) with it.
      auto tween = std::make_shared<engine::Tween>();
      *tween = engine::ui::UITween::AnchorPosX(rect, GaugeEndX(share), share * FullGrowSeconds)
                   .SetEase(engine::Ease::Linear);
      std::weak_ptr<engine::Tween> weak = tween;
      tween->OnUpdate([percent, share, weak] {
        auto t = weak.lock();
        if (!percent || !t) return;
        float progress = t->ElapsedPercentage();
        // Rounded down: a share of 0.375 at half progress is 18.75 and shows "18%".
        percent->SetText(PercentText(static_cast<int>(std::floor(share * 100 * progress))));
      });
      tween->OnComplete([percent, share, tween] {
        // Writes the final number itself, so the result does not depend on when the last update
        // ran: 0.375 ends at "37%".
        if (percent) percent->SetText(PercentText(static_cast<int>(std::floor(share * 100))));
      });
    }
  } else {
    if (rect)
      engine::ui::UITween::AnchorPosX(rect, EmptyX, EmptyGrowSeconds).SetEase(engine::Ease::Linear);
    if (percent) percent->SetText(PercentText(0));
  }
  float elapsed = 0;
  // Waits the full time whatever the share, so cells started together reach their highlight
  // together and a short gauge does not give the winner away early.
  while (elapsed < FullGrowSeconds) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  // The vote check keeps a candidate without votes unlit even if IsMostVotes holds.
  if (IsMostVotes() && _answerData.vote_count > 0) ShowHighLight();
  if (onComplete) onComplete();
}

void QV_ResultVoteCell::ShowHighLight() {
  if (_highLight) _highLight->SetActive(true);
}
void QV_ResultVoteCell::HideHighLight() {
  if (_highLight) _highLight->SetActive(false);
}
void QV_ResultVoteCell::ShowPercent() {
  if (_percent) _percent->gameObject()->SetActive(true);
}
void QV_ResultVoteCell::HidePercent() {
  if (_percent) _percent->gameObject()->SetActive(false);
}

}  // namespace quorvel
