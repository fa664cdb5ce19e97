/*
 * Keeps the row of player icons and the own-score panel in step with the round's data. Init
 * creates missing views under _uiRoot, subscribes to data updates and leaves everything hidden
 * until Show. An update refreshes scores and marks on the existing icons, while a new order
 * appears only when updateIcons rebuilds the row, as after an answer's animation. Clear empties
 * the row and unsubscribes but keeps the views for the next Init; OnDestroy destroys them as well.
 */
#include "games/buzzer_quiz/play/BQPlayerIconManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/util/StringExtensions.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/play/BQMyScoreInfoView.h"
#include "games/buzzer_quiz/play/BQPlayTemplates.h"
#include "server/UserDataManager.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace buzzer_quiz {

namespace {
using AnswerStatus = Constants::AnswerStatus;

bool IsClearAtOne(const BQGameData& data, int32_t userID) {
  return BQGameDataManager::ContainsClearAt1QuestionPlayer(data, userID);
}
}  // namespace

void BQPlayerIconManager::Init(const BQGameData& data) {
  if (!_iconView) createIconView();
  // The panel is created only for a user who has an entry in the ranking; while it is missing,
  // updateMyScoreInfo does nothing.
  if (!_scoreInfoView && _uiRoot &&
      BQGameDataManager::GetMyRanking(BQGameDataManager::GetRanking(data.player_data))) {
    if (engine::GameObject* go =
            BQPlayTemplates::Instantiate(BQPlayTemplates::MyScoreInfoView, _uiRoot.Get()))
      _scoreInfoView = go->GetComponent<BQMyScoreInfoView>();
  }
  updateIcons(data);
  updateMyScoreInfo(data);
  // Dropping the old subscription first keeps a repeated Init from leaving two handlers.
  _gameDataConnection.Disconnect();
  if (BQGameDataManager* manager = BQGameDataManager::Instance()) {
    // The Ref lets the handler ignore an update that arrives after this object is destroyed.
    engine::Ref<BQPlayerIconManager> me(this);
    _gameDataConnection = manager->UpdateGameDataListener().Connect([me](const BQGameData& d) {
      if (me) me->onChangeGameData(d);
    });
  }
  Hide();
  // An observer watches the owner's seat and may not scroll it.
  if (_iconView) {
    auto* app = common::ApplicationDataManager::Instance();
    _iconView->SetIntercatble(!(app && app->IsObserver()));
  }
  _initialized = true;
}

// On failure _iconView stays null, which the other methods take as having no row to draw, and the
// next Init tries again.
void BQPlayerIconManager::createIconView() {
  if (!_uiRoot) return;
  engine::GameObject* row = BQPlayTemplates::Instantiate(IconViewTemplate, _uiRoot.Get());
  if (!row) return;
  _iconView = row->GetComponent<common::PlayerIconScrollView>();
  if (!_iconView) {
    // Without its component the row is of no use; left in place, another would pile up under
    // _uiRoot with each Init.
    engine::Destroy(row);
    return;
  }
  // The anchors span the parent's full width, so a width of 0 means exactly as wide as the parent;
  // the bar hangs BarHeight down from the top edge.
  common::kit::Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, BarHeight});
  if (auto* content = engine::ui::RectTransform::Of(_iconView->ContentRoot())) {
    content->SetAnchors({0.5f, 0}, {0.5f, 1});
    content->SetPivot({0.5f, 0.5f});
  }
}

// Centres a row that fits and aligns a longer one to the view's left edge, so the best ranked
// icons are seen first. A row of 1400 in a view of 1080 is shifted right by (1400 - 1080) / 2 =
// 160, which moves its left edge from -700 to -540.
void BQPlayerIconManager::placeRow() {
  if (!_iconView) return;
  auto* content = engine::ui::RectTransform::Of(_iconView->ContentRoot());
  auto* scroll = _iconView->GetComponent<engine::ui::ScrollRect>();
  if (!content || !scroll) return;
  using T = common::PlayerIconTemplates;
  const float n = static_cast<float>(_iconView->IconCount());
  // With no icons the gap count would be -1, so it is held at 0 and the width is the padding
  // alone.
  const float width = 2 * T::RowPadding + n * T::IconSize.x + std::max(0.0f, n - 1) * T::RowSpacing;
  engine::ui::RectTransform* view = scroll->viewport
                                        ? scroll->viewport.Get()
                                        : engine::ui::RectTransform::Of(_iconView->gameObject());
  // When no view rectangle is found, the row's own width is used, which makes the shift 0.
  const float viewWidth = view ? view->rect().width : width;
  // Stops any scrolling still under way, which would otherwise carry the row off its new position.
  scroll->StopMovement();
  content->SetAnchoredPosition({std::max(0.0f, (width - viewWidth) / 2), 0});
}

void BQPlayerIconManager::UpdateUI(const BQGameData& data) {
  updateIcons(data);
  updateMyScoreInfo(data);
}

void BQPlayerIconManager::Show() {
  if (_uiRoot) _uiRoot->SetActive(true);
}

void BQPlayerIconManager::Hide() {
  if (_uiRoot) _uiRoot->SetActive(false);
}

bool BQPlayerIconManager::IsShown() const { return _uiRoot && _uiRoot->ActiveSelf(); }

void BQPlayerIconManager::Clear() {
  RemoveAllIcons();
  _gameDataConnection.Disconnect();
  Hide();
  _initialized = false;
}

void BQPlayerIconManager::OnDestroy() {
  RemoveAllIcons();
  _gameDataConnection.Disconnect();
  if (_iconView) engine::Destroy(_iconView->gameObject());
  if (_scoreInfoView) engine::Destroy(_scoreInfoView->gameObject());
}

void BQPlayerIconManager::RemoveAllIcons() {
  if (!_iconView) return;
  // Out of the row at once, so a rebuild in the same frame lays out only the new icons.
  for (auto* icon : Icons()) icon->gameObject()->SetActive(false);
  _iconView->RemoveAllIcons();
}

std::vector<common::PlayerIconWithScore*> BQPlayerIconManager::Icons() const {
  std::vector<common::PlayerIconWithScore*> out;
  if (!_iconView) return out;
  // Icons come in row order, and an index without an icon is skipped, so the result can be shorter
  // than IconCount.
  for (int i = 0; i < _iconView->IconCount(); ++i)
    if (auto* icon = _iconView->GetIconByIndex(i)) out.push_back(icon);
  return out;
}

// Rebuilds the row from nothing in ranking order. The status pass has to come last, because it
// looks up the icons added here.
void BQPlayerIconManager::updateIcons(const BQGameData& data) {
  RemoveAllIcons();
  if (!_iconView) return;
  using FrameColor = common::PlayerIconWithScore::FrameColor;
  const int32_t self = common::UserDataManager::UserIDWithExceptObserver();
  for (const auto& entry : BQGameDataManager::GetRanking(data.player_data)) {
    FrameColor frame = FrameColor::TranslucentWhite;
    // The yellow frame of the answering player goes before the white one of the user's own icon,
    // so a user who is answering sees yellow.
    if (data.answer_status == AnswerStatus::Answering && entry.user_id == data.answer_user_id)
      frame = FrameColor::Yellow;
    else if (entry.user_id == self)
      frame = FrameColor::White;
    // The score of 0 is a placeholder until updateIconsStatus writes the real points below.
    _iconView->AddIcon(entry.user_id, frame, true, true, 0, IconScale);
  }
  placeRow();
  updateIconsStatus(data);
}

// Sets marks on the existing icons but takes none off; a mark goes when updateIcons replaces the
// icon. The order of the row is not touched.
void BQPlayerIconManager::updateIconsStatus(const BQGameData& data) {
  if (!_iconView) return;
  BQGameDataManager* manager = BQGameDataManager::Instance();
  for (const auto& entry : BQGameDataManager::GetRanking(data.player_data)) {
    common::PlayerIconWithScore* icon = _iconView->GetIcon(entry.user_id);
    if (!icon) continue;
    icon->SetScore(entry.point);
    icon->SetScoreColor(IsClearAtOne(data, entry.user_id)
                            ? StringExtensions::ToColor(ClearAtOneColor)
                            : engine::Color::White());
    // The manager's record of who has left is preferred; the passed data answers only when there
    // is no manager.
    const bool left =
        manager ? manager->IsLeaveUser(entry.user_id) : data.IsLeaveUser(entry.user_id);
    // Having left outranks being barred from answering, so a player to whom both apply gets the
    // disconnect mark alone.
    if (left)
      icon->SetDisconnect(true, false);
    else if (!entry.can_answer)
      icon->Deactivate();
  }
}

void BQPlayerIconManager::updateMyScoreInfo(const BQGameData& data) {
  if (!_scoreInfoView) return;
  auto mine = BQGameDataManager::GetMyRanking(BQGameDataManager::GetRanking(data.player_data));
  if (!mine) return;
  _scoreInfoView->SetPoint(mine->point);
  _scoreInfoView->SetRank(mine->rank);
  // Three cases: not one question from clearing gives white points and no mark; one question away
  // and below end_score gives the highlight colour and the mark; at end_score or above only the
  // mark is hidden and the colour is left as it was.
  if (!IsClearAtOne(data, mine->user_id)) {
    _scoreInfoView->HideRiichi();
    _scoreInfoView->SetPointColor(engine::Color::White());
  } else if (mine->point < data.end_score) {
    _scoreInfoView->SetPointColor(StringExtensions::ToColor(ClearAtOneColor));
    _scoreInfoView->ShowRiichi();
  } else {
    _scoreInfoView->HideRiichi();
  }
}

void BQPlayerIconManager::onChangeGameData(const BQGameData& data) {
  updateIconsStatus(data);
  updateMyScoreInfo(data);
}

// Animates the move from the old ranking to the new one, and only once an answer has been judged.
// The rebuild afterwards reads the manager's current data instead of after, since further updates
// may have come in while the animation ran.
void BQPlayerIconManager::Answer(const BQGameData& before, const BQGameData& after) {
  if (after.answer_status != AnswerStatus::CorrectAnswer &&
      after.answer_status != AnswerStatus::IncorrectAnswer)
    return;
  engine::Ref<BQPlayerIconManager> me(this);
  PlayRankChangeAnimation(before.player_data, after.player_data,
                          after.answer_status == AnswerStatus::CorrectAnswer, [me] {
                            if (!me) return;
                            if (BQGameDataManager* manager = BQGameDataManager::Instance())
                              me->updateIcons(manager->GameData());
                          });
}

// Splits the players whose rank changed into those who move in the answer's direction and those
// who make way. When a correct answer takes a player from 3 to 1, the change of 2 goes to
// focusList, and the players pushed down by 1 go to moveList. For a wrong answer the signs swap:
// the falling player is in focus.
void BQPlayerIconManager::PlayRankChangeAnimation(const std::vector<BQGamePlayerData>& before,
                                                  const std::vector<BQGamePlayerData>& after,
                                                  bool isRankUp, std::function<void()> onComplete) {
  const auto rankedBefore = BQGameDataManager::GetRanking(before);
  const auto rankedAfter = BQGameDataManager::GetRanking(after);
  ChangeIconsParam param;
  for (const auto& b : rankedBefore) {
    auto it = std::find_if(rankedAfter.begin(), rankedAfter.end(),
                           [&](const auto& a) { return a.user_id == b.user_id; });
    // Only players present in both rankings can move, so someone missing from the new one is
    // passed over.
    if (it == rankedAfter.end()) continue;
    const int32_t change = b.internalRank - it->internalRank;
    if (change == 0) continue;
    auto& list = (change > 0) == isRankUp ? param.focusList : param.moveList;
    list.push_back({b.user_id, change});
  }
  // The row never completes an animation it does not play, so an empty list completes here.
  if (param.focusList.empty() || param.moveList.empty() || !_iconView) {
    if (onComplete) onComplete();
    return;
  }
  // Recorded only when an animation is really started; the early return above leaves the previous
  // value.
  _lastRankChange = param;
  if (isRankUp)
    _iconView->PlayRankUpAnimation(param, std::move(onComplete));
  else
    _iconView->PlayRankDownAnimation(param, std::move(onComplete));
}

void BQPlayerIconManager::UpdateScore(int32_t userID, int32_t score) {
  if (_iconView) _iconView->SetScore(userID, score);
}

void BQPlayerIconManager::ChangeIconPosition(int32_t userID1, int32_t userID2) {
  if (_iconView) _iconView->ChangeIconPosition(userID1, userID2);
}

}  // namespace buzzer_quiz
