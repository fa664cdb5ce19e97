/*
 * Sizes and places one team's pane by its place among one to four teams, and moves a tiled picture
 * inside it. For two to four teams, Reset goes through SetPosition, which builds a looping
 * sequence in seq and leaves it paused. SetActive restarts or pauses that sequence, so Reset comes
 * before the pane is switched on.
 */
#include "games/martial/screens/MAR_UIMatchPattern.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "games/martial/screens/MAR_UIController.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::ui::RectTransform;
using engine::ui::UITween;
}  // namespace

void MAR_UIMatchPattern::SetSize(float width, float height) {
  RectTransform::Of(gameObject())->SetSizeDelta({width, height});
  // The picture overhangs by a drift on every side so that its move never shows an edge.
  RectTransform::Of(pattern->gameObject())->SetSizeDelta({width + 2 * Drift, height + 2 * Drift});
}

void MAR_UIMatchPattern::Reset(uint8_t team, int idx, int teamCnt) {
  if (MAR_UIController* ui = MAR_UIController::Instance())
    pattern->SetSprite(ui->GetTeamPatternSprite(team));
  switch (teamCnt) {
    case 1:
      SetSize(MaxWidth, DefaultWidth);
      RectTransform::Of(gameObject())->SetAnchoredPosition({0, 0});
      RectTransform::Of(pattern->gameObject())->SetAnchoredPosition({0, 0});
      break;
    case 2:
      SetSize(DefaultWidth, DefaultWidth);
      // Step is 768 / 2 + 5 = 389, so the two panes span -773 to -5 and 5 to 773, with a gap of 10
      // between them.
      SetPosition(idx == 0 ? -1.0f : 1.0f, 0);
      break;
    case 3: {
      // The third team takes the whole lower row, 1536 wide at x = 0, so its picture moves only
      // vertically.
      SetSize(idx == 2 ? MaxWidth : DefaultWidth, DefaultWidth);
      const float xs[] = {-1, 1, 0};
      const float ys[] = {1, 1, -1};
      if (idx >= 0 && idx < 3) SetPosition(xs[idx], ys[idx]);
      break;
    }
    case 4: {
      SetSize(DefaultWidth, DefaultWidth);
      const float xs[] = {-1, 1, -1, 1};
      const float ys[] = {1, 1, -1, -1};
      if (idx >= 0 && idx < 4) SetPosition(xs[idx], ys[idx]);
      break;
    }
    default:
      break;
  }
}

void MAR_UIMatchPattern::SetPosition(float x, float y) {
  RectTransform::Of(gameObject())->SetAnchoredPosition({Step * x, Step * y});
  RectTransform* picture = RectTransform::Of(pattern->gameObject());
  picture->SetAnchoredPosition({0, 0});
  seq.Kill();
  seq = engine::Sequence::Create();
  // The picture moves against the pane's sign: at x = -1 it goes from 0 to +64. Two one-second
  // runs in x last as long as the single two-second run in y, so both end together before the
  // sequence repeats.
  seq.Append(UITween::AnchorPosX(picture, -Drift * x, 1).SetEase(Ease::Linear).SetLoops(2));
  seq.Insert(0, UITween::AnchorPosY(picture, -Drift * y, 2).SetEase(Ease::Linear));
  seq.SetLoops(-1).SetAutoKill(false);
  seq.Pause();
}

void MAR_UIMatchPattern::SetActive(bool on) {
  gameObject()->SetActive(on);
  if (on)
    seq.Restart();
  else
    seq.Pause();
}

MAR_UIMatchPattern* MAR_UIMatchPattern::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root =
      kit::Node(parent, "MAR_UIMatchPattern", {0, 0}, {DefaultWidth, DefaultWidth});
  kit::Panel(root, {1, 1, 1, 0.08f});
  // Cuts off the 64 by which the picture overhangs the pane on each side.
  root->AddComponent<engine::ui::RectMask2D>();
  auto* pane = root->AddComponent<MAR_UIMatchPattern>();
  engine::GameObject* picture =
      kit::Node(root, "Pattern", {0, 0}, {DefaultWidth + 2 * Drift, DefaultWidth + 2 * Drift});
  pane->pattern = kit::Panel(picture, engine::Color::White());
  pane->pattern->SetType(engine::ui::Image::Type::Tiled);
  return pane;
}

}  // namespace martial
