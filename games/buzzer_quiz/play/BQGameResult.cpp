/*
 * Fills the final ranking screen and switches it between its normal look and its share look. Init
 * ranks the players, then builds one list of everybody, one row for the local player and one short
 * list for the share picture. The two buttons only pass a press on to the callbacks that Init
 * stored, so Init has to run before a press has an effect. Objects that are not set are skipped
 * throughout.
 */
#include "games/buzzer_quiz/play/BQGameResult.h"

#include "engine/GameObject.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/play/BQResultUserItem.h"

namespace buzzer_quiz {

namespace {
void DestroyChildren(engine::GameObject* parent) {
  if (!parent) return;
  for (engine::GameObject* child : parent->Children()) {
    // Out of the layout at once; the object goes at the end of the frame.
    child->SetActive(false);
    engine::Destroy(child);
  }
}
}  // namespace

void BQGameResult::Init(bool isOwner, const std::vector<BQGamePlayerData>& playerDataList,
                        std::function<void(const ShareRequest&)> onClickShare,
                        std::function<void()> onClickPlayAgain) {
  _onClickShare = std::move(onClickShare);
  _onClickPlayAgain = std::move(onClickPlayAgain);
  // Emptying the three roots first lets Init run again for a later game without doubling the rows.
  DestroyChildren(_userItemRoot.Get());
  DestroyChildren(_myRoot.Get());
  DestroyChildren(_shareRankingRoot.Get());
  // A missing root, an unset factory or a factory that returns null simply leaves the row out.
  auto row = [this](engine::GameObject* parent, const BQGamePlayerDataWithRank& entry,
                    BQResultUserItem::FrameType type) {
    if (!parent || !_userItemPrefab) return;
    if (BQResultUserItem* item = _userItemPrefab(parent))
      item->Init(entry.user_id, entry.rank, entry.point, type);
  };
  const auto ranking = BQGameDataManager::GetRanking(playerDataList);
  for (const auto& entry : ranking) {
    // The frame follows the shown rank, so players tied at rank 1 all get the First frame.
    const auto type =
        entry.rank == 1 ? BQResultUserItem::FrameType::First : BQResultUserItem::FrameType::Default;
    row(_userItemRoot.Get(), entry, type);
    // The share picture lists exactly the first three positions.
    if (entry.internalRank <= ShareRows) row(_shareRankingRoot.Get(), entry, type);
  }
  if (auto mine = BQGameDataManager::GetMyRanking(ranking))
    row(_myRoot.Get(), *mine, BQResultUserItem::FrameType::Mine);
  // The share rows are already filled here but stay hidden until HideTitleAndShowShareUI.
  HideShareUIAndShowTitle();
  if (_buttonPlayAgainObj) _buttonPlayAgainObj->SetActive(isOwner);
  if (_textWaitHostObj) _textWaitHostObj->SetActive(!isOwner);
}

void BQGameResult::OnClickShare() {
  if (!_onClickShare) return;
  ShareRequest request;
  request._shareObj = _shareRoot.Get();
  _onClickShare(request);
}

void BQGameResult::OnClickPlayAgain() {
  if (_onClickPlayAgain) _onClickPlayAgain();
}

void BQGameResult::HideTitleAndShowShareUI() {
  if (_titleImageObj) _titleImageObj->SetActive(false);
  if (_logoImageObj) _logoImageObj->SetActive(true);
  if (_shareRankingRoot) _shareRankingRoot->SetActive(true);
}

void BQGameResult::HideShareUIAndShowTitle() {
  if (_titleImageObj) _titleImageObj->SetActive(true);
  if (_logoImageObj) _logoImageObj->SetActive(false);
  if (_shareRankingRoot) _shareRankingRoot->SetActive(false);
}

void BQGameResult::HideButtons() {
  if (_buttonRoot) _buttonRoot->SetActive(false);
}

// Children destroyed earlier in the same frame can still be listed, so they are filtered out.
std::vector<BQResultUserItem*> BQGameResult::Rows(engine::GameObject* parent) const {
  std::vector<BQResultUserItem*> rows;
  if (!parent) return rows;
  for (engine::GameObject* child : parent->Children())
    if (!child->IsDestroying())
      if (auto* item = child->GetComponent<BQResultUserItem>()) rows.push_back(item);
  return rows;
}

}  // namespace buzzer_quiz
