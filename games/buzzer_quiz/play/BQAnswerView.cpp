/*
 * Runs the answering player's panel: it refreshes the slots and the candidate grid, passes a tap
 * on to the owner and shows the verdict banners. A tap raises the shield before the owner hears of
 * it, and the shield stays up until Show, Hide, HideShield or a kept banner's end lowers it. The
 * verdict methods share ShowBanner, which redraws the panel first and reports back when the banner
 * time is over.
 */
#include "games/buzzer_quiz/play/BQAnswerView.h"

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "games/buzzer_quiz/play/BQAnswerCharView.h"
#include "games/buzzer_quiz/play/BQAnswerGroupView.h"

namespace buzzer_quiz {

void BQAnswerView::Show(const BQGameData& gameData) {
  for (auto* banner : {_correctView.Get(), _inCorrectView.Get(), _timeOverView.Get()})
    if (banner) banner->SetActive(false);
  gameObject()->SetActive(true);
  HideShield();
  if (_answerGroupView) {
    _answerGroupView->ShowAnswerGroup();
    engine::Ref<BQAnswerView> self(this);
    // Must precede the grid's SetData, since cells copy this handler when they are created. It
    // leads to OnClickAnswer, which reads _onClickCallBack at the tap, so the owner can replace
    // that callback later.
    _answerGroupView->_onClickListener = [self](int index) {
      if (self) self->OnClickAnswer(index);
    };
  }
  if (_answerCharaView) _answerCharaView->SetData(gameData);
  if (_answerGroupView) _answerGroupView->SetData(gameData);
}

void BQAnswerView::OnClickAnswer(int index) {
  ShowShield();
  if (_onClickCallBack) _onClickCallBack(index);
}

void BQAnswerView::Hide() {
  gameObject()->SetActive(false);
  HideShield();
}

void BQAnswerView::ShowShield() {
  if (_shield) _shield->SetActive(true);
}

bool BQAnswerView::IsShielded() const { return _shield && _shield->ActiveSelf(); }

void BQAnswerView::HideShield() {
  if (_shield) _shield->SetActive(false);
}

void BQAnswerView::ShowCorrect(const BQGameData& gameData, std::function<void()> onComplete) {
  ShowBanner(gameData, _correctView.Get(), true, std::move(onComplete));
}

void BQAnswerView::ShowInCorrect(const BQGameData& gameData, std::function<void()> onComplete) {
  ShowBanner(gameData, _inCorrectView.Get(), false, std::move(onComplete));
}

void BQAnswerView::ShowTimeUp(const BQGameData& gameData, std::function<void()> onComplete) {
  ShowBanner(gameData, _timeOverView.Get(), false, std::move(onComplete));
}

void BQAnswerView::ShowBanner(const BQGameData& gameData, engine::GameObject* banner, bool keep,
                              std::function<void()> onComplete) {
  // Comes first because Show turns the banners off and the grid on, which the next steps then
  // override.
  Show(gameData);
  for (auto* other : {_correctView.Get(), _inCorrectView.Get(), _timeOverView.Get()})
    if (other) other->SetActive(other == banner);
  // Show has lowered the shield, so hiding the grid is what prevents picks during the banner.
  if (_answerGroupView) _answerGroupView->HideAnswerGroup();
  engine::Ref<BQAnswerView> self(this);
  engine::Ref<engine::GameObject> bannerRef(banner);
  auto finish = [self, bannerRef, keep, onComplete = std::move(onComplete)] {
    // Once the panel is destroyed, onComplete is not called either.
    if (!self) return;
    if (keep)
      self->HideShield();
    else if (bannerRef)
      bannerRef->SetActive(false);
    if (onComplete) onComplete();
  };
  // Without a banner object a timer of the same length stands in, so onComplete still follows.
  if (banner)
    engine::Tween::Scale(banner, engine::Vec3{1, 1, 1}, BannerSeconds).OnComplete(finish);
  else
    engine::rx::Timer(BannerSeconds, finish).AddTo(this);
}

}  // namespace buzzer_quiz
