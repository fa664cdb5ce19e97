/*
 * Keeps a row of player icons in the order they were added and plays tween sequences over them.
 * AddIcon makes an icon under the content root and appends it to the list; the lookups by user or
 * index read that list, and the animations use them to find which objects to move and where. Both
 * rank animations are one routine with different offsets and scales. The content root and the
 * template need to be set before the first AddIcon.
 */
#include "ui/icons/PlayerIconScrollView.h"

#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/ui/ScrollRect.h"
#include "frame/util/Util.h"

namespace common {

PlayerIconWithScore* PlayerIconScrollView::AddIcon(int32_t userID,
                                                   PlayerIconWithScore::FrameColor frameColor,
                                                   bool showName, bool showScore, int score,
                                                   float scale) {
  engine::GameObject* object = _iconPrefab ? _iconPrefab->Instantiate(_contentRoot.Get()) : nullptr;
  PlayerIconWithScore* icon = object ? object->GetComponent<PlayerIconWithScore>() : nullptr;
  // One test covers a missing template, a failed instantiation and an object without the
  // component. An object that was made is destroyed, so that it does not stay in the row without a
  // list entry.
  if (!icon) {
    engine::Log::Error("PlayerIconScrollView: the icon template gives no PlayerIconWithScore");
    if (object) engine::Destroy(object);
    return nullptr;
  }
  icon->Init(userID, frameColor, showName, showScore, score, scale);
  _iconList.emplace_back(icon);
  return icon;
}

void PlayerIconScrollView::RemoveAllIcons() {
  if (_contentRoot) Util::DestroyChildObject(_contentRoot.Get());
  _iconList.clear();
}

void PlayerIconScrollView::SetScore(int32_t userID, int score) {
  if (PlayerIconWithScore* icon = GetIcon(userID)) icon->SetScore(score);
}

PlayerIconWithScore* PlayerIconScrollView::GetIcon(int32_t userID) const {
  // AddIcon does not check for duplicates, so with two icons of one user the one added first is
  // found.
  for (const auto& icon : _iconList)
    if (icon && icon->UserID() == userID) return icon.Get();
  return nullptr;
}

PlayerIconWithScore* PlayerIconScrollView::GetIconByIndex(int index) const {
  if (index < 0 || index >= IconCount()) return nullptr;
  return _iconList[static_cast<size_t>(index)].Get();
}

int PlayerIconScrollView::IndexOf(const PlayerIconWithScore* icon) const {
  for (size_t i = 0; i < _iconList.size(); ++i)
    if (_iconList[i] == icon) return static_cast<int>(i);
  return -1;
}

void PlayerIconScrollView::Show() {
  if (_contentRoot) _contentRoot->SetActive(true);
}

void PlayerIconScrollView::Hide() {
  if (_contentRoot) _contentRoot->SetActive(false);
}

void PlayerIconScrollView::SetIntercatble(bool interactable) {
  // Hidden rows are set up too: a bar is made scrollable or not before it shows.
  if (auto* scroll = GetComponentInChildren<engine::ui::ScrollRect>(true))
    scroll->horizontal = interactable;
}

engine::Sequence PlayerIconScrollView::NewSequence() {
  engine::Sequence seq = engine::Sequence::Create(world());
  seq.SetTarget(engine::Ref<engine::Object>(this));
  return seq;
}

void PlayerIconScrollView::PlayRankUpAnimation(const ChangeIconsParam& param,
                                               std::function<void()> onComplete) {
  PlayRankChangeAnimation(param, RankUpOffsetY, RankUpScale, std::move(onComplete));
}

void PlayerIconScrollView::PlayRankDownAnimation(const ChangeIconsParam& param,
                                                 std::function<void()> onComplete) {
  PlayRankChangeAnimation(param, RankDownOffsetY, RankDownScale, std::move(onComplete));
}

void PlayerIconScrollView::PlayRankChangeAnimation(const ChangeIconsParam& param, int offsetY,
                                                   float scale, std::function<void()> onComplete) {
  if (_iconList.empty() || param.focusList.empty() || param.moveList.empty()) return;
  PlayerIconWithScore* first = GetIconByIndex(0);
  if (!first) return;
  // The first icon's height stands for the whole row: focused icons that move vertically come back
  // to it, whatever height they had.
  const float y0 = first->transform().LocalPosition().y;
  std::vector<engine::GameObject*> focus;
  for (const auto& entry : param.focusList)
    if (PlayerIconWithScore* icon = GetIcon(entry.userID)) focus.push_back(icon->gameObject());

  // A rank up has no offset, so it grows until 0.3 s, slides until 0.8, shrinks until 1.1 and then
  // calls onComplete. With both an offset and a scale the slide would wait until 0.6 s.
  engine::Sequence seq = NewSequence();
  float at = 0;
  // The rise and the growth start together; their waits add up.
  if (offsetY != 0) {
    for (engine::GameObject* o : focus)
      seq.Insert(0, engine::Tween::LocalMoveY(o, y0 + static_cast<float>(offsetY), RiseSeconds));
    at += RiseSeconds;
  }
  if (scale != 1) {
    for (engine::GameObject* o : focus)
      seq.Insert(0, engine::Tween::Scale(o, engine::Vec3{scale, scale, scale}, ScaleSeconds));
    at += ScaleSeconds;
  }
  // Targets are read now, before anything has moved.
  auto slide = [&](const ChangeIconsParam::RankChange& entry) {
    PlayerIconWithScore* icon = GetIcon(entry.userID);
    if (!icon) return;
    // Index 3 with rankChange 2 slides to the x of index 1. Index 1 with the same change gives -1,
    // finds no target and does not slide.
    PlayerIconWithScore* target = GetIconByIndex(IndexOf(icon) - entry.rankChange);
    if (!target) return;
    seq.Insert(at, engine::Tween::LocalMoveX(icon->gameObject(),
                                             target->transform().LocalPosition().x, SlideSeconds)
                       .SetEase(engine::Ease::OutSine));
  };
  for (const auto& entry : param.moveList) slide(entry);
  for (const auto& entry : param.focusList) slide(entry);
  at += SlideSeconds;
  if (offsetY != 0) {
    for (engine::GameObject* o : focus)
      seq.Insert(at, engine::Tween::LocalMoveY(o, y0, RiseSeconds));
    at += RiseSeconds;
  }
  if (scale != 1) {
    for (engine::GameObject* o : focus)
      seq.Insert(at, engine::Tween::Scale(o, engine::Vec3{1, 1, 1}, ScaleSeconds));
    at += ScaleSeconds;
  }
  // Added whether or not the listed users were found, so onComplete still comes after the waits.
  seq.InsertCallback(at, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

// Takes three steps of one second: the first icon rises by 100, both cross in x, then the first
// returns to its old height. Both positions are read beforehand, since each icon needs the other's
// old x. GetIconByIndex goes on answering by list order, not by the new places.
void PlayerIconScrollView::ChangeIconPosition(int32_t userID1, int32_t userID2) {
  PlayerIconWithScore* icon1 = GetIcon(userID1);
  PlayerIconWithScore* icon2 = GetIcon(userID2);
  if (!icon1 || !icon2) return;
  const engine::Vec3 p1 = icon1->transform().LocalPosition();
  const engine::Vec3 p2 = icon2->transform().LocalPosition();
  engine::Sequence seq = NewSequence();
  seq.Append(engine::Tween::LocalMoveY(icon1->gameObject(), p1.y + SwapRise, SwapStepSeconds));
  seq.Append(engine::Tween::LocalMoveX(icon2->gameObject(), p1.x, SwapStepSeconds));
  seq.Join(engine::Tween::LocalMoveX(icon1->gameObject(), p2.x, SwapStepSeconds));
  seq.Append(engine::Tween::LocalMoveY(icon1->gameObject(), p1.y, SwapStepSeconds));
}

}  // namespace common
