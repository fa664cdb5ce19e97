/*
 * Draws one team's box and animates it open and shut. Init lays out the icons for a given number
 * of players and leaves the box hidden; the overload that takes a role also assigns the players
 * and remembers the role for ShowEarn. Show opens the mask to the cell size and then pops the
 * team's name, and Hide shrinks the box and puts back the state from which Show starts. The earned
 * points have their own label and animation, which Hide also ends.
 */
#include "games/martial/screens/MAR_UITeam.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "games/martial/core/MAR_TableData.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIRoleView.h"
#include "games/martial/world/MAR_Role.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::ui::RectTransform;
using engine::ui::UITween;

void SetOutline(engine::ui::Text* label, engine::Color color, float width) {
  engine::text::TextStyle style;
  style.outlineWidth = width;
  style.outlineColor = color;
  label->SetStyle(style);
}
}  // namespace

// Works without a controller too, but then sets no pattern sprite or name and creates no icons.
// The callback decides whether the icons can be tapped: with none given they are for display only.
void MAR_UITeam::Init(uint8_t team, int playerNum, engine::Vec2 cellSize,
                      ClickCallback clickCallback) {
  MAR_UIController* ui = MAR_UIController::Instance();
  _team = team;
  _cellSize = cellSize;
  _clickCallback = std::move(clickCallback);
  playerIconList.clear();
  if (ui) {
    pattern->SetSprite(ui->GetTeamPatternSprite(team));
    teamLabel->SetText(ui->GetTeamLabelStr(team));
  }
  pattern->SetColor(MAR_UIController::GetTeamColor(team));
  SetOutline(teamLabel.Get(), MAR_UIController::GetTeamColor(team), 4);
  // Puts the name near the top left corner of the cell: a 450 by 200 cell gives (-125, 80).
  RectTransform::Of(teamLabel->gameObject())
      ->SetAnchoredPosition({-cellSize.x / 2 + 100, cellSize.y / 2 - 20});

  // One row of large icons for a tall box of one or two players, else two rows.
  const int rows = (cellSize.y > 100 && playerNum < 3) ? 1 : 2;
  playerIcons->constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
  playerIcons->constraintCount = rows;
  // Only rows that will hold an icon share the height, so a single player in a low box gets all of
  // it. The lower bound of 1 keeps the division below valid with no players.
  const int usedRows = std::max(1, std::min(rows, playerNum));
  const float rowHeight = std::min(cellSize.y, 200.0f) / static_cast<float>(usedRows);
  // Icons shrink to fit but are not enlarged. In a 200 high box, two players get one row of 200
  // and scale 1; four get two rows of 100 and a scale of 100 / 170, about 0.59.
  const float scale = std::min(1.0f, rowHeight / IconHeight);
  // The cell width shrinks with the icons, but not below half: two-row cells go no narrower than
  // 45 and one-row cells no narrower than 75.
  playerIcons->cellSize = {(rows == 1 ? 150.0f : 90.0f) * std::max(scale, 0.5f), rowHeight};

  const bool coop = ui && ui->currentModeData &&
                    ui->currentModeData->mode == MAR_GameControllerConstants::ModeMatchCoop;
  engine::Ref<MAR_UITeam> self(this);
  for (int i = 0; i < playerNum && ui; ++i) {
    engine::GameObject* cell =
        common::kit::Node(playerIcons->gameObject(), "Cell" + std::to_string(i), {0, 0}, {0, 0});
    // The icon's own scale is its pop; the holder fits it to the row.
    engine::GameObject* holder = common::kit::Node(cell, "Holder", {0, 12 * scale}, {0, 0});
    SetScale(holder, scale);
    MAR_UIPlayerIcon* icon = ui->InstantiatePlayerIcon(holder);
    if (!icon) continue;
    icon->Show(nullptr, 0);
    // In the co-op match mode the icons appear without names.
    icon->SetNameActive(!coop);
    icon->SetNameWidth(rows == 1 ? 120 : 60);
    if (_clickCallback) {
      icon->SetInteractable(true);
      icon->SetClickCallback([self](MAR_UIPlayerIcon* tapped) {
        if (self) self->OnPlayerIconClick(tapped);
      });
    } else {
      icon->SetInteractable(false);
      if (icon->button) icon->button->SetInteractable(false);
    }
    playerIconList.push_back(icon);
  }
  // Leaves the box inactive with its mask closed and its name at scale 0, ready for Show.
  Hide(nullptr, 0);
}

// Keeps a plain pointer to the role without owning it, so the role has to live as long as ShowEarn
// or role() may be used.
void MAR_UITeam::Init(const MAR_Role& role, engine::Vec2 cellSize) {
  const std::vector<int> players = MAR_UIRoleView::Of(role).GetActorNumberList();
  Init(role.team, static_cast<int>(players.size()), cellSize, nullptr);
  _role = &role;
  // Players are matched to icons by position. The list is shorter than the players when icons
  // could not be created, hence the check on both sizes.
  for (size_t k = 0; k < players.size() && k < playerIconList.size(); ++k)
    if (playerIconList[k]) playerIconList[k]->SetActorNumber(players[k]);
}

// The opening waits for the delay and takes one duration, and the name then takes another before
// the action runs. With a duration of 0 the box is opened at once and the delay is ignored.
void MAR_UITeam::Show(std::function<void()> action, float duration, float delay) {
  gameObject()->SetActive(true);
  if (duration > 0) {
    engine::Ref<MAR_UITeam> self(this);
    UITween::SizeDelta(mask.Get(), _cellSize, duration)
        .SetEase(Ease::OutQuad)
        .SetDelay(delay)
        .OnComplete([self, duration, action = std::move(action)] {
          if (!self) return;
          ScaleTo(self->teamLabel->gameObject(), 1, duration, Ease::OutBack, action);
        });
    return;
  }
  SetScale(teamLabel->gameObject(), 1);
  mask->SetSizeDelta(_cellSize);
  Run(action);
}

void MAR_UITeam::Hide(std::function<void()> action, float duration) {
  // Ends an opening still under way, which would otherwise keep growing the mask and then pop the
  // name on a closing box.
  engine::Tween::KillTweensOf(gameObject());
  engine::Tween::KillTweensOf(mask.Get());
  engine::Tween::KillTweensOf(teamLabel->gameObject());
  HideEarn(nullptr, duration);
  engine::Ref<MAR_UITeam> self(this);
  auto finish = [self, action = std::move(action)] {
    if (self) {
      self->gameObject()->SetActive(false);
      // The closing animation shrinks the whole box, and Show does not touch that scale, so it has
      // to go back to 1 here. The name and mask go to 0 instead, because Show grows them again.
      SetScale(self->gameObject(), 1);
      SetScale(self->teamLabel->gameObject(), 0);
      self->mask->SetSizeDelta({0, 0});
    }
    Run(action);
  };
  // A box that is not on screen skips the animation and is reset straight away.
  if (duration > 0 && gameObject()->ActiveInHierarchy()) {
    ScaleTo(gameObject(), 0, duration, Ease::OutQuad, std::move(finish));
    return;
  }
  finish();
}

void MAR_UITeam::ShowEarn(std::function<void()> action, float duration, float delay) {
  engine::GameObject* label = earnLabel->gameObject();
  engine::Tween::KillTweensOf(label);
  // A box set up without a role shows 0.
  earnLabel->SetText(std::to_string(_role ? _role->earn : 0));
  SetScale(label, 0);
  label->SetActive(true);
  if (duration <= 0) {
    SetScale(label, 1);
    return Run(action);
  }
  // After the delay the number swells from 0 to 3, clicks at its peak and settles at 1, so the
  // action comes after the delay plus two durations.
  engine::Sequence seq = engine::Sequence::Create();
  seq.AppendInterval(delay)
      .Append(engine::Tween::Scale(label, 3.0f, duration).SetEase(Ease::OutQuad))
      .AppendCallback([] { MAR_UIController::PlaySE("Se_Click"); })
      .Append(engine::Tween::Scale(label, 1.0f, duration).SetEase(Ease::OutBack))
      .AppendCallback([action = std::move(action)] { Run(action); });
  // Ties the whole sequence to the label, so that KillTweensOf on the label, here and in HideEarn,
  // stops it along with its pending sound and action.
  seq.SetTarget(engine::Ref<engine::Object>(label));
}

void MAR_UITeam::HideEarn(std::function<void()> action, float duration) {
  engine::GameObject* label = earnLabel->gameObject();
  engine::Tween::KillTweensOf(label);
  if (duration > 0 && label->ActiveInHierarchy()) {
    // The label is deactivated and the action run only once it has shrunk away; the path below
    // does the same at once for a hidden label or a duration of 0.
    ScaleTo(label, 0, duration, Ease::OutQuad, Deactivate(label, std::move(action)));
    return;
  }
  SetScale(label, 0);
  label->SetActive(false);
  Run(action);
}

void MAR_UITeam::OnPlayerIconClick(MAR_UIPlayerIcon* icon) {
  if (_clickCallback) _clickCallback(icon);
}

engine::GameObject* MAR_UITeam::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Node(parent, TemplateName, {0, 0}, {450, 200});
  auto* team = root->AddComponent<MAR_UITeam>();
  // The mask starts at size 0, so the pattern and icons inside it stay clipped until Show opens
  // it. The two labels hang on the root instead and are not cut off by it.
  engine::GameObject* maskObject = kit::Node(root, "Mask", {0, 0}, {0, 0});
  kit::Panel(maskObject, {0.10f, 0.11f, 0.20f, 0.85f});
  // Keeps the dark panel visible as the box's background as well as using it for clipping.
  maskObject->AddComponent<engine::ui::Mask>()->showMaskGraphic = true;
  team->mask = RectTransform::Of(maskObject);
  engine::GameObject* patternObject = kit::Fill("Pattern", maskObject);
  team->pattern = kit::Panel(patternObject, engine::Color::White());
  team->pattern->SetType(engine::ui::Image::Type::Tiled);
  engine::GameObject* icons = kit::Fill("PlayerIcons", maskObject);
  auto* grid = icons->AddComponent<engine::ui::GridLayoutGroup>();
  grid->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  team->playerIcons = grid;
  team->teamLabel = kit::Label("TeamLabel", root, {-130, 78}, {200, 36}, "", 24,
                               engine::Color::White());
  team->teamLabel->SetEnableWordWrapping(false);
  team->teamLabel->SetBold(true);
  team->earnLabel = kit::Label("EarnLabel", root, {170, 0}, {120, 80}, "0", 56,
                               engine::Color::White());
  team->earnLabel->SetBold(true);
  SetOutline(team->earnLabel.Get(), {0.1f, 0.1f, 0.1f, 1}, 4);
  SetScale(team->teamLabel->gameObject(), 0);
  team->earnLabel->gameObject()->SetActive(false);
  return root;
}

engine::ui::GridLayoutGroup* MAR_UITeam::BuildColumn(engine::GameObject* parent, engine::Vec2 pos) {
  // Two boxes of 200 and the gap of 6 take 406 of the 420 height. At scale 2 the column covers 900
  // by 840 in its parent.
  engine::GameObject* grid = common::kit::Node(parent, "Teams", pos, {450, 420});
  SetScale(grid, 2);
  auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
  layout->cellSize = {450, 200};
  layout->spacing = {0, 6};
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 1;
  layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  return layout;
}

}  // namespace martial
