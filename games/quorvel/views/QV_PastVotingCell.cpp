/*
 * Fills one row of the past-games list and loads its players' pictures. Rows are reused, so
 * SetData first drops the old pictures and raises a generation number; a picture that arrives late
 * is compared with that number and ignored if the row has moved on. Hiding, resetting and
 * destroying the cell go through the same step. Hide also clears the summary action, which has to
 * be set again before the button does anything.
 */
#include "games/quorvel/views/QV_PastVotingCell.h"

#include <ctime>

#include "frame/util/Util.h"
#include "server/UserDataManager.h"
#include "ui/kit/UiKit.h"

namespace quorvel {

namespace {
std::string Dated(const char* key, int64_t unixSeconds) {
  return common::kit::Translate(key, QV_PastVotingCell::DateArgs(unixSeconds));
}
}  // namespace

std::vector<std::string> QV_PastVotingCell::DateArgs(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 become "2000" and "1". Only the
  // minute is padded: 9 hours and 5 minutes give "9" and "05".
  return {std::to_string(local.tm_year + 1900), std::to_string(local.tm_mon + 1),
          std::to_string(local.tm_mday), std::to_string(local.tm_hour), two(local.tm_min)};
}

void QV_PastVotingCell::Awake() {
  if (!_viewSummaryButton) return;
  engine::Ref<QV_PastVotingCell> self(this);
  _click = _viewSummaryButton->onClick.Connect([self] {
    if (self) self->OnClickViewSummary();
  });
}

void QV_PastVotingCell::OnDestroy() { DestroyIconPictures(); }

void QV_PastVotingCell::DestroyIconPictures() {
  // Makes all picture requests still under way stale, so none can fill an icon emptied here.
  ++_generation;
  for (auto& icon : _playingFriendIcons)
    if (icon) icon->DestroySprite();
}

void QV_PastVotingCell::Init() {
  DestroyIconPictures();
  gameObject()->SetActive(false);
}

void QV_PastVotingCell::Show(std::function<void()> onComplete) {
  gameObject()->SetActive(true);
  if (onComplete) onComplete();
}

void QV_PastVotingCell::Hide(std::function<void()> onComplete) {
  DestroyIconPictures();
  _onClickViewSummary = {};
  gameObject()->SetActive(false);
  if (onComplete) onComplete();
}

void QV_PastVotingCell::OnClickViewSummary() {
  if (_onClickViewSummary) _onClickViewSummary(_pastAggregationResultData);
}

void QV_PastVotingCell::SetData(bool isObserver, const QVPastAggregationResultData& entry) {
  DestroyIconPictures();
  _pastAggregationResultData = entry;
  if (_playTimeText) _playTimeText->SetText(Dated("quorvel_playDate", entry.play_time));
  // Strictly before the deadline: in the deadline's own second the entry already counts as
  // browsable only. Exactly one of the two deadline blocks is on.
  bool answerable = common::Util::UnixTimeStampNow() < entry.answer_deadline;
  if (_answerDeadLineRoot) _answerDeadLineRoot->SetActive(answerable);
  if (_browsingDeadLineRoot) _browsingDeadLineRoot->SetActive(!answerable);
  if (answerable && _answerDeadLineText)
    _answerDeadLineText->SetText(Dated("quorvel_playDate", entry.answer_deadline));
  if (!answerable && _browsingDeadLineText)
    _browsingDeadLineText->SetText(Dated("quorvel_browsingDeadline", entry.browsing_deadline));

  int count = static_cast<int>(entry.voting_user_images.size());
  // Players beyond the icon slots are only counted: 8 players with 6 slots give "+2", and exactly
  // 6 hide the counter.
  bool over = count > IconSlots;
  if (_over) _over->SetActive(over);
  if (over && _overText) _overText->SetText("+" + std::to_string(count - IconSlots));

  auto* users = common::UserDataManager::Instance();
  // Taken after DestroyIconPictures has raised it, so the requests below carry this entry's
  // number.
  uint64_t generation = _generation;
  engine::Ref<QV_PastVotingCell> self(this);
  // Walks the icons and not the pictures, so that slots without a player are switched off too.
  for (size_t i = 0; i < _playingFriendIcons.size(); ++i) {
    QV_PlayerIcon* icon = _playingFriendIcons[i].Get();
    if (!icon) continue;
    bool has = i < entry.voting_user_images.size();
    // The slot is the icon's frame, placeholder and all.
    engine::GameObject* slot = icon->gameObject()->Parent();
    (slot ? slot : icon->gameObject())->SetActive(has);
    if (!has || !users) continue;
    engine::Ref<QV_PlayerIcon> target(icon);
    users->LoadTexture2D(entry.voting_user_images[i],
                         [self, target, generation](engine::render::TexturePtr texture) {
                           if (!self || !target || !texture) return;
                           // The row was filled again, hidden or reset since the request; this
                           // picture belongs to an earlier state.
                           if (self->_generation != generation) return;
                           // Removes whatever the icon holds before it is given the new picture.
                           target->DestroySprite();
                           target->SetTexture(texture);
                           target->Show();
                         });
  }
  if (_viewSummaryButton) _viewSummaryButton->gameObject()->SetActive(!isObserver);
}

}  // namespace quorvel
