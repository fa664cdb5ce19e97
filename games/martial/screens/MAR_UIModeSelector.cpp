/*
 * Lets a room page through the modes and lets its master confirm one. Reset filters the mode table
 * and picks the opening page, and the card then reads its content back from the selector through
 * the current page index. Show chains its parts through callbacks: header, then card, then the OK
 * check, the player listeners and the arrows. Paging and changes in the player count both lead
 * back to UpdateOkButtonActive, and OnOk writes the choice to the room properties. Selected hides
 * the screen, brings the card back with the chosen mode, holds it and hides again.
 */
#include "games/martial/screens/MAR_UIModeSelector.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIHeader.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIPaging.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using C = MAR_GameControllerConstants;
using engine::Ease;
using engine::Tween;
using engine::ui::RectTransform;
using engine::ui::UITween;
}  // namespace

// The card.

RectTransform* MAR_UIMode::rect() const { return RectTransform::Of(gameObject()); }

std::string MAR_UIMode::RangeText(int min, int max) {
  return min == max ? std::to_string(min) : std::to_string(min) + "-" + std::to_string(max);
}

void MAR_UIMode::ResetLocalize() {
  recommendedLabel->SetText(common::kit::Translate("martial_recommended"));
}

void MAR_UIMode::Reset() {
  const MAR_ModeData* mode = _uiModeSelector ? _uiModeSelector->GetCurrentModeData() : nullptr;
  // Without a current page the card keeps its present content.
  if (!mode) return;
  titleLabel->SetText(common::kit::Translate("martial_mode" + std::to_string(mode->id)));
  descriptionLabel->SetText(
      common::kit::Translate("martial_modeDescription" + std::to_string(mode->id)));
  playerCountLabel->SetText(RangeText(mode->min, mode->max));
  auto* range = RectTransform::Of(playerCountLabel->gameObject());
  // The label is widened to its measured text plus 3 units, while its height stays as built.
  range->SetSizeDelta(
      {playerCountLabel->GetPreferredWidth(playerCountLabel->text()) + 3, range->sizeDelta().y});
  // A page without a picture shows none rather than another mode's.
  engine::render::SpritePtr sprite = _uiModeSelector->GetCurrentModeSprite();
  thumb->SetSprite(sprite);
  thumb->SetColor(engine::Color::White().WithAlpha(sprite ? 1.0f : 0.0f));
  engine::GameObject* badge = recommended->gameObject();
  Tween::KillTweensOf(badge);
  // The badge stays active and is shown or hidden by scale alone. Scroll has already shrunk it
  // when it calls Reset, so here it pops up again only if the new mode is recommended.
  if (_uiModeSelector->IsCurrentRecommendation())
    ScaleTo(badge, 1, 0.2f, Ease::OutBack);
  else
    ScaleTo(badge, 0, 0.2f, Ease::OutQuad);
}

void MAR_UIMode::Show(std::function<void()> action, float d) {
  // A page turn still in progress would go on moving and fading the card while it is being shown.
  seq.Kill();
  Tween::KillTweensOf(gameObject());
  gameObject()->SetActive(true);
  ScaleTo(gameObject(), 1, d, Ease::OutBack, std::move(action));
}

void MAR_UIMode::Hide(std::function<void()> action, float d) {
  seq.Kill();
  Tween::KillTweensOf(gameObject());
  engine::Ref<MAR_UIMode> self(this);
  // A card that is not active in the hierarchy has nothing to animate, so its time becomes zero
  // and the callback runs before Hide returns.
  ScaleTo(gameObject(), 0, gameObject()->ActiveInHierarchy() ? d : 0, Ease::OutQuad,
          [self, action = std::move(action)] {
            if (self) {
              self->gameObject()->SetActive(false);
              // A page turn killed halfway can leave the card shifted sideways and transparent,
              // for instance at x -30 with alpha 0. Both are restored here so that the next Show
              // starts centred and opaque.
              self->rect()->SetAnchoredPosition({0, self->rect()->anchoredPosition().y});
              self->group->alpha = 1;
            }
            Run(action);
          });
}

// Turns the page in two halves of `d` seconds each. For direction +1 the card fades out while
// moving from 0 to -30, is refilled while invisible, jumps to +30 and fades in on its way back to
// 0; direction -1 mirrors this. The selector's page index must already be the new one when the
// halfway point is reached.
void MAR_UIMode::Scroll(int direction, std::function<void()> action, float d) {
  // Quick presses cut the running turn short. The new one starts from wherever the card is, and
  // its refill reads the latest page.
  seq.Kill();
  Tween::KillTweensOf(rect());
  Tween::KillTweensOf(group.Get());
  const float s = static_cast<float>(direction);
  engine::Ref<MAR_UIMode> self(this);
  seq = engine::Sequence::Create();
  seq.Append(UITween::Fade(group.Get(), 0, d).SetEase(Ease::InQuad))
      .Join(UITween::AnchorPosX(rect(), -30 * s, d).SetEase(Ease::InQuad))
      .Join(Tween::Scale(recommended->gameObject(), 0.0f, d).SetEase(Ease::InQuad))
      .AppendCallback([self, s] {
        if (!self) return;
        self->Reset();
        self->rect()->SetAnchoredPosition({30 * s, self->rect()->anchoredPosition().y});
      })
      .Append(UITween::Fade(group.Get(), 1, d).SetEase(Ease::OutQuad))
      .Join(UITween::AnchorPosX(rect(), 0, d).SetEase(Ease::OutQuad))
      .AppendCallback([action = std::move(action)] { Run(action); });
}

// The selector.

void MAR_UIModeSelector::Init() {
  // The card reads everything through this pointer, so it has to be set before the first Reset.
  uiMode->Init(this);
  uiDots->Init();
  uiArrow->Init();
  engine::Ref<MAR_UIModeSelector> self(this);
  uiArrow->AddLeftEventListener([self] {
    if (self) self->OnScrollLeft();
  });
  uiArrow->AddRightEventListener([self] {
    if (self) self->OnScrollRight();
  });
  okButton->AddEventListener([self] {
    if (self) self->OnOk();
  });
  MAR_UIBase::Init();
}

void MAR_UIModeSelector::ResetLocalize() {
  uiHeader->SetLabel(common::kit::Translate("martial_modeSelect"));
  infoLabel->SetText(common::kit::Translate("martial_waitHost"));
  uiMode->ResetLocalize();
}

// Rebuilds the pages from the modes flagged for selection, so page numbers count the filtered list
// and not the table. The page index has to be settled before the card and the dots are refreshed,
// since both depend on it.
void MAR_UIModeSelector::Reset(const std::vector<MAR_ModeData>& modeDataList) {
  _modeDataList.clear();
  for (const MAR_ModeData& mode : modeDataList)
    if (mode.showModeSelect) _modeDataList.push_back(mode);
  uiDots->Reset(static_cast<int>(_modeDataList.size()));
  pageIdx = 0;
  // The first mode recommended for the present player count opens. With four players and
  // recommendations {2}, {3,4}, {4}, that is page 1; with no match it stays page 0.
  for (size_t i = 0; i < _modeDataList.size(); ++i)
    if (IsRecommendation(static_cast<int>(i))) {
      pageIdx = static_cast<int>(i);
      break;
    }
  if (_modeDataList.empty())
    engine::Log::Error("MAR_UIModeSelector: the mode table shows no mode");
  else
    uiMode->Reset();
  uiDots->Select(pageIdx, 0);
  ResetPlayerCountLabel();
}

// The pointer leads into _modeDataList and is good only until the next Reset refills that list.
// Null means there is no page.
const MAR_ModeData* MAR_UIModeSelector::GetCurrentModeData() const {
  if (pageIdx < 0 || pageIdx >= static_cast<int>(_modeDataList.size())) return nullptr;
  return &_modeDataList[pageIdx];
}

engine::render::SpritePtr MAR_UIModeSelector::GetCurrentModeSprite() const {
  // A page beyond the picture list gives null, which the card draws as a fully transparent
  // thumbnail.
  if (pageIdx < 0 || pageIdx >= static_cast<int>(modeSpriteList.size())) return nullptr;
  return modeSpriteList[pageIdx];
}

bool MAR_UIModeSelector::IsRecommendation(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(_modeDataList.size())) return false;
  const auto& nums = _modeDataList[idx].recommendNums;
  // The player count must equal one of the listed numbers; being near or between them does not
  // count.
  return std::find(nums.begin(), nums.end(), MAR_Util::GetPlayerCount()) != nums.end();
}

void MAR_UIModeSelector::ResetPlayerCountLabel() {
  playerCountLabel->SetText(std::to_string(MAR_Util::GetPlayerCount()));
}

void MAR_UIModeSelector::UpdatePlayerCount() {
  engine::GameObject* label = playerCountLabel->gameObject();
  Tween::KillTweensOf(label);
  // The number jumps to double size and settles back to 1, which draws the eye to the change.
  SetScale(label, 2);
  ScaleTo(label, 1, 0.2f, Ease::OutBack);
  ResetPlayerCountLabel();
  UpdateOkButtonActive();
}

// Shows OK or the reason for its absence, on the master's device only. For a mode of 2 to 4
// players, one player gives the "not enough" text, five give "too many", and two, three or four
// bring up OK.
void MAR_UIModeSelector::UpdateOkButtonActive() {
  if (!MAR_Util::IsMasterClient()) return;
  MAR_UIController* ui = MAR_UIController::Instance();
  const MAR_ModeData* mode = GetCurrentModeData();
  // This return has to come before input is switched off, because only the fades below switch it
  // on again.
  if (!mode) return;  // no page: nothing to offer
  if (ui) ui->SetInteractable(false);
  const int n = MAR_Util::GetPlayerCount();
  Tween::KillTweensOf(infoLabel.Get());
  // Runs when the label's fade ends, 0.2 seconds later, so the controller is looked up afresh
  // instead of being captured. Both outcomes below pass it on, which reopens input in either case.
  auto gateOn = [] {
    if (MAR_UIController* c = MAR_UIController::Instance()) c->SetInteractable(true);
  };
  if (n < mode->min || n > mode->max) {
    infoLabel->SetText(common::kit::Translate(n < mode->min ? "martial_notEnoughPlayers"
                                                            : "martial_tooManyPlayers"));
    okButton->Hide(nullptr, 0.2f);
    infoLabel->gameObject()->SetActive(true);
    FadeTo(infoLabel.Get(), 1, 0.2f, Ease::OutQuad, gateOn);
    return;
  }
  okButton->Show(nullptr, 0.2f);
  // The label becomes transparent but stays active; Hide is what deactivates it.
  FadeTo(infoLabel.Get(), 0, 0.2f, Ease::OutQuad, gateOn);
}

void MAR_UIModeSelector::Page(int step) {
  const int n = static_cast<int>(_modeDataList.size());
  // The remainder below would divide by zero on an empty list.
  if (n == 0) return;
  // Adding n before the second remainder keeps the index in range in both directions. With four
  // pages, stepping back from 0 gives (-1 + 4) % 4 = 3, and stepping on from 3 gives 0.
  pageIdx = ((pageIdx + step) % n + n) % n;
  engine::Ref<MAR_UIModeSelector> self(this);
  // The index is already updated at this point, because the card's refill and the OK check both
  // read it.
  uiMode->Scroll(step, nullptr, PageSeconds);
  uiDots->Select(pageIdx, 0.2f);
  UpdateOkButtonActive();
}

void MAR_UIModeSelector::OnScrollLeft() { Page(-1); }
void MAR_UIModeSelector::OnScrollRight() { Page(+1); }

void MAR_UIModeSelector::OnOk() {
  MAR_UIController* ui = MAR_UIController::Instance();
  const MAR_ModeData* mode = GetCurrentModeData();
  if (!ui || !mode) return;
  ui->SetMasterInteractable(false);
  MAR_RoomProperties* room = ui->roomProperties();
  if (!room) return;
  // This mode fills role 0 before the match is set up: all actors in the room share it, or just
  // the local one when fewer than two players are present. The role also gets a randomly drawn
  // team.
  if (mode->mode == C::ModeClimbDown) {
    std::vector<int32_t> actors;
    if (MAR_Util::GetPlayerCount() < 2)
      actors.push_back(MAR_Util::GetLocalActorNumber());
    else
      for (int actor : MAR_Util::GetActorNumbers()) actors.push_back(actor);
    room->SetRoleActorNumbers(0, std::move(actors));
    room->SetRoleTeam(0, static_cast<uint8_t>(MAR_Util::RandomRange(C::TeamA, C::TeamD)));
  }
  // Mode and status join any role values set above, and the one Save at the end covers them all.
  room->SetModeDataId(mode->id);
  room->SetStatus(MAR_MatchState::ModeSelected);
  room->Save();
}

void MAR_UIModeSelector::Show(std::function<void()> action, float d) {
  // The base appears at once with no callback, since the timed entrance is carried by the header,
  // the card and the arrows in turn.
  MAR_UIBase::Show(nullptr, 0);
  canvasGroup()->alpha = 1;
  engine::Ref<MAR_UIModeSelector> self(this);
  uiHeader->Show(
      [self, d, action = std::move(action)] {
        if (!self) return;
        MAR_UIController::PlaySE("Se_Boom");
        self->playerCount->gameObject()->SetActive(true);
        ScaleTo(self->playerCount->gameObject(), 1, d, Ease::OutBack);
        self->uiDots->Show(d);
        // Runs after the card's entrance. The master gets the OK check, everyone else the waiting
        // text.
        auto rest = [self, d, action] {
          if (!self) return;
          if (MAR_Util::IsMasterClient()) {
            self->UpdateOkButtonActive();
          } else {
            self->infoLabel->SetText(common::kit::Translate("martial_waitHost"));
            self->infoLabel->gameObject()->SetActive(true);
            FadeTo(self->infoLabel.Get(), 1, d, Ease::OutQuad);
          }
          // Connections from an earlier Show are dropped first, so one join or leave does not
          // refresh the count twice.
          self->_playerListeners.clear();
          if (MAR_Util* util = MAR_Util::Instance()) {
            auto update = [self](const platform::RoomPlayer&) {
              if (self) self->UpdatePlayerCount();
            };
            self->_playerListeners.push_back(util->OnPlayerEnteredRoomListener.Connect(update));
            self->_playerListeners.push_back(util->OnPlayerLeftRoomListener.Connect(update));
          }
          // The caller's action goes to the last step, so it does not run before the card and the
          // listeners are in place.
          self->uiArrow->Show(action, d);
        };
        if (!self->HasPages()) {
          // Nothing to choose: no card and no OK, only the reason.
          self->infoLabel->SetText("No mode to choose");
          self->infoLabel->gameObject()->SetActive(true);
          FadeTo(self->infoLabel.Get(), 1, d, Ease::OutQuad);
          // The chain ends here without arrows or player listeners, so the action has to be run
          // directly.
          return Run(action);
        }
        self->uiMode->Show(rest, d);
      },
      d);
}

void MAR_UIModeSelector::Hide(std::function<void()> action, float d) {
  // Dropped first, so that a player joining or leaving during the exit cannot bring OK or the info
  // text back.
  _playerListeners.clear();
  okButton->Hide(nullptr, d);
  uiHeader->Hide(nullptr, d);
  uiArrow->Hide(nullptr, d);
  uiDots->Hide(d);
  Tween::KillTweensOf(infoLabel.Get());
  FadeTo(infoLabel.Get(), 0, d, Ease::OutQuad);
  ScaleTo(playerCount->gameObject(), 0, d, Ease::OutQuad);
  engine::Ref<MAR_UIModeSelector> self(this);
  // The card's exit decides when the screen is finished: its callback deactivates the label and
  // hides the base at once, passing the action along.
  uiMode->Hide(
      [self, action = std::move(action)] {
        if (!self) return Run(action);
        self->infoLabel->gameObject()->SetActive(false);
        self->MAR_UIBase::Hide(action, 0);
      },
      d);
}

// Presents the chosen mode to everyone on the screen: the selector leaves, the card returns alone
// with that mode, stays for SelectedHoldSeconds and goes. The action runs at the end, and also if
// the screen disappears at one of the checked steps.
void MAR_UIModeSelector::Selected(const MAR_ModeData& modeData, std::function<void()> action) {
  engine::Ref<MAR_UIModeSelector> self(this);
  auto present = [self, id = modeData.id, action = std::move(action)] {
    if (!self) return Run(action);
    // The mode is looked up by id because the filtered list has its own numbering. If it is not
    // listed, the page stays as it was.
    for (size_t i = 0; i < self->_modeDataList.size(); ++i)
      if (self->_modeDataList[i].id == id) {
        self->pageIdx = static_cast<int>(i);
        break;
      }
    if (self->HasPages()) self->uiMode->Reset();
    self->MAR_UIBase::Show(nullptr, 0);
    self->canvasGroup()->alpha = 1;
    MAR_UIController::PlaySE("Se_Fixed");
    auto hold = [self, action] {
      if (!self) return Run(action);
      Tween::DelayedCall(
          SelectedHoldSeconds,
          [self, action] {
            // A zero duration makes the exit immediate after the hold.
            if (self) self->Hide(action, 0);
            else Run(action);
          },
          true)
          .SetTarget(engine::Ref<engine::Object>(self->gameObject()));
    };
    // With no pages there is no card to bring in, so the hold starts straight away.
    if (self->HasPages()) self->uiMode->Show(hold, kDuration);
    else hold();
  };
  Hide(std::move(present), kDuration);
}

engine::GameObject* MAR_UIModeSelector::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* screen = root->AddComponent<MAR_UIModeSelector>();
  screen->uiHeader = MAR_UIHeader::BuildTitle(root);

  engine::GameObject* badge = kit::Node(root, "PlayerCount", {380, 640}, {160, 160});
  kit::Panel(badge, engine::Color::White())->SetSprite(MAR_ScreenArt::Disc());
  kit::Label("Caption", badge, {0, 42}, {150, 34}, "PLAYERS", 22, theme.muted);
  screen->playerCount = RectTransform::Of(badge);
  screen->playerCountLabel =
      kit::Label("Count", badge, {0, -12}, {150, 90}, "0", 72, theme.primary);
  screen->playerCountLabel->SetBold(true);

  engine::GameObject* card = kit::Node(root, "MAR_UIMode", {0, 60}, {820, 1000});
  kit::Panel(card, {0.97f, 0.97f, 1, 1});
  auto* mode = card->AddComponent<MAR_UIMode>();
  // One alpha on this group fades the whole card, children included, which is what Scroll
  // animates.
  mode->group = card->AddComponent<engine::ui::CanvasGroup>();
  engine::GameObject* thumbObject = kit::Node(card, "Thumb", {0, 200}, {740, 462});
  mode->thumb = kit::Panel(thumbObject, engine::Color::White());
  mode->titleLabel = kit::Label("Title", card, {0, -90}, {760, 90}, "", 60, theme.primary);
  mode->titleLabel->SetBold(true);
  mode->descriptionLabel =
      kit::Label("Description", card, {0, -240}, {740, 200}, "", 36, theme.primary);
  mode->descriptionLabel->SetEnableWordWrapping(true);
  engine::GameObject* range = kit::Node(card, "PlayerRange", {0, -410}, {200, 70});
  kit::Panel(range, theme.primary);
  mode->playerCountLabel = kit::Label("Range", range, {0, 0}, {200, 70}, "", 44,
                                      engine::Color::White());
  // As a child of the card, the badge moves and fades with it, while its own scale says whether it
  // is shown.
  engine::GameObject* rec = kit::Node(card, "Recommended", {300, 440}, {240, 80});
  kit::Panel(rec, theme.accent);
  mode->recommended = RectTransform::Of(rec);
  mode->recommendedLabel = kit::Label(rec, "", 32, engine::Color::White());
  SetScale(rec, 0);
  screen->uiMode = mode;

  screen->uiArrow = MAR_UIArrow::Build(root, {0, 60}, 1040);
  screen->uiDots = MAR_UIDots::Build(root, {0, -500});
  screen->infoLabel =
      kit::Label("InfoLabel", root, {0, -590}, {960, 70}, "", 40, engine::Color::White());
  screen->okButton =
      MAR_UIButton::Build(root, "OkButton", "OK", theme.accent, {0, -720}, {460, 130}, 56);
  for (uint8_t id = 1; id <= 4; ++id) screen->modeSpriteList.push_back(MAR_ScreenArt::ModeThumbnail(id));

  // The starting state matches what Show expects: badge and card grow from scale 0, and the label
  // fades in from alpha 0 after being activated.
  SetScale(badge, 0);
  SetScale(card, 0);
  card->SetActive(false);
  screen->infoLabel->SetColor(screen->infoLabel->color().WithAlpha(0));
  screen->infoLabel->gameObject()->SetActive(false);
  screen->okButton->SetActive(false);
  return root;
}

}  // namespace martial
