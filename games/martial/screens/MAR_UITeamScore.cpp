/*
 * Builds and animates one row of a score board: a masked strip with the team's pattern and name,
 * player icons, a running total, and a gain shown either as a points label or as a trophy. After
 * Build and Init, SetTeam and AddRole fill the row and Reset stages the gain, hidden at scale 0,
 * to the left of the total. ShowScore then pops the total in and hands over to AddScore, which
 * slides the gain into it and counts up. Callbacks that touch the row later hold an engine::Ref
 * and test it, because the row can be destroyed while a tween is still running.
 */
#include "games/martial/screens/MAR_UITeamScore.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "games/martial/core/MAR_TableData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UIRoleView.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Role.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using C = MAR_GameControllerConstants;
using engine::Ease;
using engine::Tween;
using engine::ui::RectTransform;
using engine::ui::UITween;
constexpr float kRowWidth = 460;
constexpr float kIconScale = 0.45f;

// Without a controller or mode data the answer is false, so Reset falls back to the points label.
bool IsTeamMode() {
  MAR_UIController* ui = MAR_UIController::Instance();
  const MAR_ModeData* mode = ui ? ui->currentModeData : nullptr;
  return mode && (mode->mode == C::ModeCoop || mode->mode == C::ModeMatchCoop);
}
}  // namespace

RectTransform* MAR_UITeamScore::rect() const { return RectTransform::Of(gameObject()); }

// Needs the references that Build sets, since SetTeam and Hide use them unchecked. The row ends
// inactive with its mask closed, which is the state Show opens from.
void MAR_UITeamScore::Init() {
  puppetList.clear();
  SetTeam(0);
  Hide(nullptr, 0);
}

// The name and pattern need a controller instance, but the colour comes from a static call and is
// applied without one. The text style is built from defaults, not from the label's present style.
void MAR_UITeamScore::SetTeam(uint8_t team) {
  _team = team;
  MAR_UIController* ui = MAR_UIController::Instance();
  if (ui) {
    teamLabel->SetText(ui->GetTeamLabelStr(team));
    pattern->SetSprite(ui->GetTeamPatternSprite(team));
  }
  engine::text::TextStyle style;
  style.outlineWidth = 4;
  style.outlineColor = MAR_UIController::GetTeamColor(team);
  teamLabel->SetStyle(style);
  pattern->SetColor(MAR_UIController::GetTeamColor(team));
}

void MAR_UITeamScore::SetScore(int score) {
  _score = score;
  totalScoreLabel->SetText(std::to_string(score));
}

// Keeps the address of the role, not a copy, so the role must live as long as Reset() or role()
// may use it. A further call replaces the role but adds its icons to those already there; the
// result is the row's total icon count, not the number added by this call.
int MAR_UITeamScore::AddRole(const MAR_Role& role) {
  _role = &role;
  MAR_UIController* ui = MAR_UIController::Instance();
  for (int actor : MAR_UIRoleView::Of(role).GetActorNumberList()) {
    if (!ui) break;
    // The icon's own scale is its pop; the holder fits it to the row.
    engine::GameObject* holder = common::kit::Node(
        playerIcons.Get(), "Holder", {-60 + 60.0f * static_cast<float>(_icons % 4), 0}, {0, 0});
    // The holder's x comes from _icons, which goes on counting across calls: with two icons in the
    // row the next one stands at -60 + 60 * 2 = 60.
    SetScale(holder, kIconScale);
    MAR_UIPlayerIcon* icon = ui->InstantiatePlayerIcon(holder);
    // A failed icon does not advance _icons, so the next actor takes the same place.
    if (!icon) continue;
    icon->SetActorNumber(actor);
    icon->Show(nullptr, 0);
    icon->SetNameActive(false);
    icon->SetInteractable(false);
    if (icon->button) icon->button->SetInteractable(false);
    ++_icons;
  }
  return _icons;
}

// Up to two members give a height of 64, three or more 128; the width stays. The mask and pattern
// are anchored to the full height and follow by themselves.
void MAR_UITeamScore::SetSize(int maxMemberNum) {
  rect()->SetSizeDelta({rect()->sizeDelta().x, maxMemberNum < 3 ? 64.0f : 128.0f});
}

// Stages the gain for AddScore and undoes the slide of the last round by going back to x -120. In
// team mode only the trophy is prepared and the rank is not used. The trophy appears for a gain
// only, while the label also appears for a loss: an add of -2 shows the label but would show no
// trophy.
void MAR_UITeamScore::Reset(int add, int rank) {
  _add = add;
  MAR_UIController* ui = MAR_UIController::Instance();
  if (IsTeamMode()) {
    engine::GameObject* t = trophy->gameObject();
    RectTransform::Of(t)->SetAnchoredPosition({-120, 0});
    SetScale(t, 0);
    t->SetActive(add > 0);
    return;
  }
  addScoreLabel->SetText(MAR_UIController::GetAddScoreStr(add));
  if (ui) addScoreLabel->SetColor(ui->GetRankColor(rank));
  engine::GameObject* label = addScoreLabel->gameObject();
  RectTransform::Of(label)->SetAnchoredPosition({-120, 0});
  SetScale(label, 0);
  label->SetActive(add != 0);
}

// Does nothing until AddRole has supplied a role. Score and rank are read from the role at the
// moment of the call.
void MAR_UITeamScore::Reset() {
  if (_role) Reset(_role->score, _role->rank);
}

// The duration is one beat, not the whole length: the pop takes one beat and AddScore six more, so
// 0.2 runs for about 1.4 seconds before the action.
void MAR_UITeamScore::ShowScore(std::function<void()> action, float duration) {
  engine::GameObject* total = totalScoreLabel->gameObject();
  Tween::KillTweensOf(total);
  total->SetActive(true);
  engine::Ref<MAR_UITeamScore> self(this);
  ScaleTo(total, 1, duration, Ease::OutBack, [self, duration, action = std::move(action)] {
    // If the row is gone the action still runs, so a caller waiting on it is not left hanging.
    if (self) self->AddScore(action, duration);
    else Run(action);
  });
}

// Timeline in beats of d: the gain pops in from 0 to 1, rests, slides from 2 to 3 and vanishes at
// 3. The total counts from 3 to 5 and settles back to scale 1 from 5 to 6. With d = 0.2 the count
// starts at 0.6 s and the action runs at 1.2 s.
void MAR_UITeamScore::AddScore(std::function<void()> action, float duration) {
  const float d = duration;
  engine::Ref<MAR_UITeamScore> self(this);
  engine::GameObject* total = totalScoreLabel->gameObject();
  engine::GameObject* add = addScoreLabel->gameObject();
  engine::GameObject* cup = trophy->gameObject();
  const int from = _score;
  // Both ends are fixed before the count starts, because SetScore changes _score on every step of
  // it. The total never goes below zero: 3 with an add of -5 ends at 0.
  const int to = std::max(0, _score + _add);
  auto* totalRect = RectTransform::Of(total);
  // Aims at the left edge of the number rather than its middle: at x 190 with text 40 wide the
  // gain slides to 170.
  const float slideX = totalRect->anchoredPosition().x - totalScoreLabel->GetPreferredWidth(totalScoreLabel->text()) / 2;
  engine::Sequence seq = engine::Sequence::Create();
  seq.Insert(0, Tween::Scale(add, 1.0f, d).SetEase(Ease::OutBack));
  seq.Insert(0, Tween::Scale(cup, 1.0f, d).SetEase(Ease::OutBack));
  seq.Insert(2 * d, UITween::AnchorPosX(RectTransform::Of(add), slideX, d).SetEase(Ease::InQuad));
  seq.Insert(2 * d, UITween::AnchorPosX(RectTransform::Of(cup), slideX, d).SetEase(Ease::InQuad));
  seq.InsertCallback(3 * d, [self] {
    if (!self) return;
    engine::GameObject* cupObject = self->trophy->gameObject();
    engine::GameObject* addObject = self->addScoreLabel->gameObject();
    // With neither shown there is no gain to merge, so the burst and the sound are left out.
    if (!cupObject->ActiveSelf() && !addObject->ActiveSelf()) return;
    MAR_GameController* game = MAR_GameController::Instance();
    if (game && !game->particlePrefabList.empty()) {
      const bool cupShown = cupObject->ActiveSelf();
      // Trophy and label were both sent to slideX, so the trophy's position serves for either;
      // only the colour depends on which one is shown.
      engine::Vec3 at = cupObject->transform().Position();
      game->InstantiateParticleColor(MAR_GameController::ParticleId::Add, {at.x, at.y},
                                     cupShown ? self->trophy->color() : self->addScoreLabel->color());
    }
    MAR_UIController::PlaySE("Se_Add");
    cupObject->SetActive(false);
    addObject->SetActive(false);
  });
  // Only a gain makes the total swell; a loss or a zero keeps it at normal size.
  seq.Insert(3 * d, Tween::Scale(total, _add > 0 ? 1.5f : 1.0f, d).SetEase(Ease::OutQuad));
  seq.Insert(3 * d, Tween::To(
                        [from] { return static_cast<float>(from); },
                        [self](float v) {
                          if (self) self->SetScore(static_cast<int>(std::lround(v)));
                        },
                        static_cast<float>(to), 2 * d)
                        .SetEase(Ease::OutQuad));
  seq.Insert(5 * d, Tween::Scale(total, 1.0f, d).SetEase(Ease::InQuad));
  // Sets the exact end value after the rounded steps of the count.
  seq.AppendCallback([self, to, action = std::move(action)] {
    if (self) self->SetScore(to);
    Run(action);
  });
  // Ties the sequence to the row's object, whose tweens Hide and SetAnchoredPositionY kill.
  seq.SetTarget(engine::Ref<engine::Object>(gameObject()));
}

void MAR_UITeamScore::HideScore(std::function<void()> action, float duration) {
  engine::GameObject* total = totalScoreLabel->gameObject();
  Tween::KillTweensOf(total);
  // A total that is not visible gets duration 0, as there is nothing to watch shrinking.
  ScaleTo(total, 0, total->ActiveInHierarchy() ? duration : 0, Ease::OutQuad,
          Deactivate(total, std::move(action)));
}

// Opens the row by widening its mask from the left. The delay counts only when there is a
// duration; otherwise the mask takes its full width at once and the action runs before this
// returns.
void MAR_UITeamScore::Show(std::function<void()> action, float duration, float delay) {
  gameObject()->SetActive(true);
  // The mask spans the row's height by its anchors; only its width grows.
  const engine::Vec2 size{rect()->sizeDelta().x, mask->sizeDelta().y};
  if (duration > 0) {
    UITween::SizeDelta(mask.Get(), size, duration)
        .SetEase(Ease::OutQuad)
        .SetDelay(delay)
        .OnComplete([action = std::move(action)] { Run(action); });
    return;
  }
  mask->SetSizeDelta(size);
  Run(action);
}

void MAR_UITeamScore::Hide(std::function<void()> action, float duration) {
  Tween::KillTweensOf(gameObject());
  Tween::KillTweensOf(mask.Get());
  HideScore(nullptr, duration);
  engine::Ref<MAR_UITeamScore> self(this);
  auto finish = [self, action = std::move(action)] {
    if (self) {
      self->gameObject()->SetActive(false);
      // Show does not touch the scale, so the row must be left at 1 or it would reopen at scale 0.
      SetScale(self->gameObject(), 1);
      self->addScoreLabel->gameObject()->SetActive(false);
      self->trophy->gameObject()->SetActive(false);
      // Back to zero width, so that the next Show has something to open.
      self->mask->SetSizeDelta({0, self->mask->sizeDelta().y});
    }
    Run(action);
  };
  ScaleTo(gameObject(), 0, gameObject()->ActiveInHierarchy() ? duration : 0, Ease::OutQuad,
          std::move(finish));
}

// The move lasts two beats, with one beat to swell and one to shrink back: a duration of 0.2 takes
// 0.4 s. A row moving down keeps its size.
void MAR_UITeamScore::SetAnchoredPositionY(float y, std::function<void()> action, float duration) {
  Tween::KillTweensOf(gameObject());
  Tween::KillTweensOf(rect());
  if (duration <= 0) {
    rect()->SetAnchoredPosition({0, y});
    return Run(action);
  }
  const bool up = y > rect()->anchoredPosition().y;
  // A row moving up passes over the others.
  if (up) gameObject()->SetSiblingIndex(static_cast<int>(gameObject()->Parent()->ChildCount()) - 1);
  engine::Sequence seq = engine::Sequence::Create();
  seq.Append(Tween::Scale(gameObject(), up ? 1.5f : 1.0f, duration).SetEase(Ease::OutQuad));
  seq.Join(UITween::AnchorPosY(rect(), y, 2 * duration).SetEase(Ease::OutQuad));
  seq.Append(Tween::Scale(gameObject(), 1.0f, duration).SetEase(Ease::InQuad));
  seq.AppendCallback([action = std::move(action)] { Run(action); });
  seq.SetTarget(engine::Ref<engine::Object>(gameObject()));
}

// Creates the objects and sets the references the other methods rely on; calling Init is left to
// the caller.
MAR_UITeamScore* MAR_UITeamScore::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Node(parent, "MAR_UITeamScore", {0, 0}, {kRowWidth, 64});
  auto* row = root->AddComponent<MAR_UITeamScore>();
  engine::GameObject* maskObject =
      kit::Rect("Mask", root, {0, 0}, {0, 1}, {0, 0}, {0, 0});
  // The pivot on the left edge makes the mask grow to the right only.
  RectTransform::Of(maskObject)->SetPivot({0, 0.5f});
  kit::Panel(maskObject, {0.10f, 0.11f, 0.20f, 0.9f});
  maskObject->AddComponent<engine::ui::Mask>()->showMaskGraphic = true;
  row->mask = RectTransform::Of(maskObject);
  // The pattern has the row's full width from the start, so the growing mask uncovers it instead
  // of stretching it.
  engine::GameObject* patternObject = kit::Rect("Pattern", maskObject, {0, 0}, {0, 1}, {0, 0}, {kRowWidth, 0});
  RectTransform::Of(patternObject)->SetPivot({0, 0.5f});
  row->pattern = kit::Panel(patternObject, engine::Color::White());
  row->pattern->SetType(engine::ui::Image::Type::Tiled);
  row->teamLabel = kit::Label("TeamLabel", maskObject, {70, 0}, {130, 40}, "", 24, engine::Color::White());
  RectTransform::Of(row->teamLabel->gameObject())->SetAnchors({0, 0.5f}, {0, 0.5f});
  row->teamLabel->SetEnableWordWrapping(false);
  // Icons, total and gain hang on the root, not on the mask, so the mask does not clip them.
  engine::GameObject* icons = kit::Node(root, "PlayerIcons", {0, 0}, {0, 0});
  row->playerIcons = icons;
  row->totalScoreLabel = kit::Label("TotalScore", root, {190, 0}, {80, 56}, "0", 44, engine::Color::White());
  row->totalScoreLabel->SetBold(true);
  row->addScoreLabel = kit::Label("AddScore", root, {-120, 0}, {80, 50}, "", 34, engine::Color::White());
  row->addScoreLabel->SetBold(true);
  engine::text::TextStyle outline;
  outline.outlineWidth = 3;
  outline.outlineColor = {0.1f, 0.1f, 0.1f, 1};
  row->totalScoreLabel->SetStyle(outline);
  row->addScoreLabel->SetStyle(outline);
  engine::GameObject* cup = kit::Node(root, "Trophy", {-120, 0}, {48, 40});
  row->trophy = kit::Panel(cup, common::Theme::Current().highlight);
  row->trophy->SetSprite(MAR_ScreenArt::Crown());
  row->addScoreLabel->gameObject()->SetActive(false);
  cup->SetActive(false);
  return row;
}

}  // namespace martial
