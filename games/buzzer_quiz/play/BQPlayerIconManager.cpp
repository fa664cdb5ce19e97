#include "games/buzzer_quiz/play/BQPlayerIconManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "frame/StringExtensions.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/play/BQMyScoreInfoView.h"
#include "games/buzzer_quiz/play/BQPlayTemplates.h"
#include "games/buzzer_quiz/play/BQPlayUi.h"
#include "games/buzzer_quiz/play/BQPlayerBadge.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz {

namespace {
using AnswerStatus = Constants::AnswerStatus;

bool IsClearAtOne(const BQGameData& data, int32_t userID) {
  return BQGameDataManager::ContainsClearAt1QuestionPlayer(data, userID);
}
}  // namespace

void BQPlayerIconManager::Init(const BQGameData& data) {
  if (!_iconView && _uiRoot) {
    engine::GameObject* row = engine::GameObject::Create("PlayerIconScrollView", _uiRoot.Get());
    playui::Place(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, IconSize + 80});
    _iconView = row;
  }
  const int32_t self = common::UserDataManager::UserIDWithExceptObserver();
  if (!_scoreInfoView && _uiRoot &&
      BQGameDataManager::GetMyRanking(BQGameDataManager::GetRanking(data.player_data))) {
    if (engine::GameObject* go =
            BQPlayTemplates::Instantiate(BQPlayTemplates::MyScoreInfoView, _uiRoot.Get()))
      _scoreInfoView = go->GetComponent<BQMyScoreInfoView>();
  }
  (void)self;
  updateIcons(data);
  updateMyScoreInfo(data);
  _gameDataConnection.Disconnect();
  if (BQGameDataManager* manager = BQGameDataManager::Instance()) {
    engine::Ref<BQPlayerIconManager> me(this);
    _gameDataConnection = manager->UpdateGameDataListener().Connect([me](const BQGameData& d) {
      if (me) me->onChangeGameData(d);
    });
  }
  Hide();
  _initialized = true;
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
  if (_iconView) engine::Destroy(_iconView.Get());
  if (_scoreInfoView) engine::Destroy(_scoreInfoView->gameObject());
}

void BQPlayerIconManager::RemoveAllIcons() {
  for (auto& icon : _icons)
    if (icon) {
      // Out of the row at once, so a rebuild in the same frame lays out only the new icons.
      icon->gameObject()->SetActive(false);
      engine::Destroy(icon->gameObject());
    }
  _icons.clear();
}

std::vector<BQPlayerBadge*> BQPlayerIconManager::Icons() const {
  std::vector<BQPlayerBadge*> out;
  for (const auto& icon : _icons)
    if (icon) out.push_back(icon.Get());
  return out;
}

void BQPlayerIconManager::updateIcons(const BQGameData& data) {
  RemoveAllIcons();
  if (!_iconView) return;
  const auto ranking = BQGameDataManager::GetRanking(data.player_data);
  const int32_t self = common::UserDataManager::UserIDWithExceptObserver();
  const float start = -IconSpacing * (static_cast<float>(ranking.size()) - 1) / 2;
  for (size_t i = 0; i < ranking.size(); ++i) {
    const auto& entry = ranking[i];
    BQPlayerBadge::FrameColor frame = BQPlayerBadge::FrameColor::TranslucentWhite;
    if (data.answer_status == AnswerStatus::Answering && entry.user_id == data.answer_user_id)
      frame = BQPlayerBadge::FrameColor::Yellow;
    else if (entry.user_id == self)
      frame = BQPlayerBadge::FrameColor::White;
    BQPlayerBadge* badge = BQPlayerBadge::Create(_iconView.Get(), "PlayerIcon",
                                                 {start + IconSpacing * i, -10}, IconSize);
    badge->Init(entry.user_id, frame, true, true, 0, 0.96f);
    _icons.emplace_back(badge);
  }
  updateIconsStatus(data);
}

void BQPlayerIconManager::updateIconsStatus(const BQGameData& data) {
  BQGameDataManager* manager = BQGameDataManager::Instance();
  for (const auto& entry : BQGameDataManager::GetRanking(data.player_data)) {
    auto it = std::find_if(_icons.begin(), _icons.end(), [&](const engine::Ref<BQPlayerBadge>& b) {
      return b && b->UserID() == entry.user_id;
    });
    if (it == _icons.end()) continue;
    BQPlayerBadge* icon = it->Get();
    icon->SetScore(entry.point);
    icon->SetScoreColor(IsClearAtOne(data, entry.user_id)
                            ? StringExtensions::ToColor(ClearAtOneColor)
                            : engine::Color::White());
    const bool left =
        manager ? manager->IsLeaveUser(entry.user_id) : data.IsLeaveUser(entry.user_id);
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

void BQPlayerIconManager::PlayRankChangeAnimation(const std::vector<BQGamePlayerData>& before,
                                                  const std::vector<BQGamePlayerData>& after,
                                                  bool isRankUp, std::function<void()> onComplete) {
  const auto rankedBefore = BQGameDataManager::GetRanking(before);
  const auto rankedAfter = BQGameDataManager::GetRanking(after);
  std::vector<RankChange> focus, move;
  for (const auto& b : rankedBefore) {
    auto it = std::find_if(rankedAfter.begin(), rankedAfter.end(),
                           [&](const auto& a) { return a.user_id == b.user_id; });
    if (it == rankedAfter.end()) continue;
    const int32_t change = b.internalRank - it->internalRank;
    if (change == 0) continue;
    if ((change > 0) == isRankUp)
      focus.emplace_back(b.user_id, change);
    else
      move.emplace_back(b.user_id, change);
  }
  if (focus.empty() || move.empty()) {
    if (onComplete) onComplete();
    return;
  }
  _lastFocus = focus;
  _lastMove = move;
  // The players who changed places hop towards their new places before the rebuild.
  for (const auto& icon : _icons) {
    if (!icon) continue;
    auto find = [&](const std::vector<RankChange>& list) {
      return std::find_if(list.begin(), list.end(),
                          [&](const RankChange& c) { return c.first == icon->UserID(); });
    };
    auto f = find(focus);
    auto m = find(move);
    int32_t change = f != focus.end() ? f->second : (m != move.end() ? m->second : 0);
    if (change == 0) continue;
    engine::Vec3 p = icon->transform().LocalPosition();
    p.x -= IconSpacing * static_cast<float>(change);
    engine::Tween::LocalMove(icon->gameObject(), p, RankChangeSeconds);
  }
  engine::rx::Timer(RankChangeSeconds, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  }).AddTo(this);
}

void BQPlayerIconManager::UpdateScore(int32_t userID, int32_t score) {
  for (const auto& icon : _icons)
    if (icon && icon->UserID() == userID) icon->SetScore(score);
}

}  // namespace buzzer_quiz
