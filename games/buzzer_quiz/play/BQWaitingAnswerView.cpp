/*
 * Fills the watchers' panel from the game record and plays the verdict banners on it. The three
 * verdict methods differ only in the banner they pass to ShowBanner and in whether it stays up
 * afterwards. ShowBanner refreshes the panel through Show, turns on its one banner and calls
 * onComplete after BannerSeconds.
 */
#include "games/buzzer_quiz/play/BQWaitingAnswerView.h"

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/buzzer_quiz/play/BQAnswerCharView.h"
#include "games/buzzer_quiz/play/BQPlayerBadge.h"
#include "games/buzzer_quiz/views/BQBracketName.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz {

void BQWaitingAnswerView::Show(const BQGameData& gameData) {
  for (auto* banner : {_correctView.Get(), _inCorrectView.Get(), _timeOverView.Get()})
    if (banner) banner->SetActive(false);
  gameObject()->SetActive(true);
  if (_answerCharaView) _answerCharaView->SetData(gameData);
  if (_playerIcon)
    _playerIcon->Init(gameData.answer_user_id, BQPlayerBadge::FrameColor::Yellow, false, false, 0,
                      1);
  if (_userName) {
    std::string name;
    // Without a user manager the name stays empty and the label shows just the brackets.
    if (common::UserDataManager* users = common::UserDataManager::Instance())
      name = users->GetPlayerName(gameData.answer_user_id);
    BQBracketName::Set(*_userName.Get(), name, NameMaxWidth);
    // The measured text is the one the label holds after Set, already cut and bracketed. If it is
    // 200 wide, the answering text starts at 210.
    if (_answeringText) {
      if (auto* rect = engine::ui::RectTransform::Of(_answeringText->gameObject()))
        rect->SetAnchoredPosition(
            {_userName->GetPreferredWidth(_userName->text()) + AnsweringGap, 0});
    }
    // The name's width has just changed, so its layout is brought up to date now and not left for
    // a later pass.
    if (auto* rect = engine::ui::RectTransform::Of(_userName->gameObject()))
      engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  }
}

void BQWaitingAnswerView::Hide() { gameObject()->SetActive(false); }

void BQWaitingAnswerView::ShowCorrect(const BQGameData& gameData,
                                      std::function<void()> onComplete) {
  ShowBanner(gameData, _correctView.Get(), true, std::move(onComplete));
}

void BQWaitingAnswerView::ShowInCorrect(const BQGameData& gameData,
                                        std::function<void()> onComplete) {
  ShowBanner(gameData, _inCorrectView.Get(), false, std::move(onComplete));
}

void BQWaitingAnswerView::ShowTimeUp(const BQGameData& gameData, std::function<void()> onComplete) {
  ShowBanner(gameData, _timeOverView.Get(), false, std::move(onComplete));
}

void BQWaitingAnswerView::ShowBanner(const BQGameData& gameData, engine::GameObject* banner,
                                     bool keep, std::function<void()> onComplete) {
  // This has to come first: Show turns all three banners off and would hide the chosen one again.
  Show(gameData);
  for (auto* other : {_correctView.Get(), _inCorrectView.Get(), _timeOverView.Get()})
    if (other) other->SetActive(other == banner);
  engine::Ref<engine::GameObject> bannerRef(banner);
  // The banner is hidden before onComplete runs. Only the correct banner is kept, until the next
  // Show clears it. The Ref covers a banner destroyed in the meantime.
  auto finish = [bannerRef, keep, onComplete = std::move(onComplete)] {
    if (!keep && bannerRef) bannerRef->SetActive(false);
    if (onComplete) onComplete();
  };
  // With no banner set, a timer of the same length stands in, so the caller's onComplete still
  // runs after 2 seconds.
  if (banner)
    engine::Tween::Scale(banner, engine::Vec3{1, 1, 1}, BannerSeconds).OnComplete(finish);
  else
    engine::rx::Timer(BannerSeconds, finish).AddTo(this);
}

}  // namespace buzzer_quiz
