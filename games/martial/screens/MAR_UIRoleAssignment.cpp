/*
 * Lets the host spread the room's players over the puppets. Reset makes a box per puppet and joins
 * their icons into one flat list, so a list of actor numbers in that order describes a whole
 * assignment. A shuffle or a swap of two tapped icons is applied here first and then raised as an
 * event to the other players. OnOk reads the boxes back into the room's properties. Reset has to
 * run before Show, which brings the boxes in one after another and then offers the buttons to the
 * host or a waiting text to the rest.
 */
#include "games/martial/screens/MAR_UIRoleAssignment.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIHeader.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIPlayerIcon.h"
#include "games/martial/screens/MAR_UITeam.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::Ease;
using engine::ui::RectTransform;
// The boxes are laid out at half the reference size and shown doubled.
}  // namespace

void MAR_UIRoleAssignment::Init() {
  engine::Ref<MAR_UIRoleAssignment> self(this);
  // Both listeners test their Ref first, so a click after the screen is gone does nothing.
  shuffleButton->AddEventListener([self] {
    if (self) self->OnShuffle();
  });
  okButton->AddEventListener([self] {
    if (self) self->OnOk();
  });
  MAR_UIBase::Init();
}

void MAR_UIRoleAssignment::ResetLocalize() {
  namespace kit = common::kit;
  uiHeader->SetLabel(kit::Translate("martial_memberAssignment"));
  hintLabel->SetText(kit::Translate("martial_tapToMove"));
  shuffleButton->SetLabel(kit::Translate("martial_shuffle"));
  infoLabel->SetText(kit::Translate("martial_waitHost"));
  moveConfirmLabel->SetText(kit::Translate("martial_tapToSwitch"));
}

// Fills the boxes from the front, and the last one takes what is left. Seven players with at most
// three to a puppet give 3, 3 and 1. No players give an empty list.
std::vector<int> MAR_UIRoleAssignment::BoxSizes(int players, int maxOnPuppet) {
  // A puppet holds at least one player, so that the boxes end.
  const int perPuppet = std::max(1, maxOnPuppet);
  // The division is done in double so that ceil has a fraction to round up: 7 / 3 in whole numbers
  // would already be 2 and lose a box.
  const int n = static_cast<int>(std::ceil(static_cast<double>(std::max(0, players)) / perPuppet));
  std::vector<int> sizes;
  int remaining = players;
  for (int i = 0; i < n; ++i) {
    sizes.push_back(std::min(perPuppet, remaining));
    // This drops below zero just after a last box that isn't full, and the loop ends before the
    // value is used again.
    remaining -= perPuppet;
  }
  return sizes;
}

void MAR_UIRoleAssignment::Reset(const MAR_ModeData& modeData) {
  // The boxes are built once. The list is engaged before they are made, so a later call returns
  // here even if none came out.
  if (teamList) return;
  teamList.emplace();
  MAR_UIController* controller = MAR_UIController::Instance();
  const std::vector<int> sizes = BoxSizes(MAR_Util::GetPlayerCount(), modeData.maxOnPuppet);
  teams->cellSize.y = sizes.size() <= 2 ? 200 : 100;
  const bool master = MAR_Util::IsMasterClient();
  engine::Ref<MAR_UIRoleAssignment> self(this);
  for (size_t i = 0; i < sizes.size() && controller; ++i) {
    MAR_UITeam* box = controller->InstantiateTeam(teams->gameObject());
    if (!box) break;
    MAR_UITeam::ClickCallback callback;
    // Just the host gets a callback. For the others it stays empty, so their icons have no handler
    // from this screen.
    if (master)
      callback = [self](MAR_UIPlayerIcon* icon) {
        if (self) self->OnPlayerIconClick(icon);
      };
    // A mode that lists fewer teams than boxes leaves the rest in team 0.
    const uint8_t team = i < modeData.teams.size() ? modeData.teams[i] : 0;
    box->Init(team, sizes[i], teams->cellSize, std::move(callback));
    teamList->push_back(box);
    // The flat list keeps box order, then icon order. With boxes of 3, 3 and 1, index 4 is the
    // second icon of the second box.
    for (auto& icon : box->playerIconList) playerIconList.push_back(icon);
  }
  ResetPlayerIcons(MAR_Util::GetActorNumbers(), false);
}

// A null pointer stands for the room's own order of actor numbers.
void MAR_UIRoleAssignment::ResetPlayerIcons(const std::vector<int>* actorNumbers, bool refresh) {
  ResetPlayerIcons(actorNumbers ? *actorNumbers : MAR_Util::GetActorNumbers(), refresh);
}

// Puts the numbers on the icons by position. The refresh flag adds one sound for the whole change
// and a refresh of the icons that were set, and the first fill goes without both.
void MAR_UIRoleAssignment::ResetPlayerIcons(const std::vector<int>& actorNumbers, bool refresh) {
  // An order from a peer may not match the icons: apply what both have.
  if (actorNumbers.size() != playerIconList.size())
    engine::Log::Warning("MAR_UIRoleAssignment: " + std::to_string(actorNumbers.size()) +
                         " actors for " + std::to_string(playerIconList.size()) + " icons");
  // Five numbers for six icons set the first five, and the sixth keeps the player it had.
  const size_t n = std::min(actorNumbers.size(), playerIconList.size());
  if (refresh && n > 0) MAR_UIController::PlaySE("Se_Refresh");
  for (size_t i = 0; i < n; ++i) {
    MAR_UIPlayerIcon* icon = playerIconList[i].Get();
    if (!icon) continue;
    icon->SetActorNumber(actorNumbers[i]);
    if (refresh) icon->Refresh();
  }
}

std::vector<int> MAR_UIRoleAssignment::IconActorNumbers() const {
  std::vector<int> actors;
  // A missing icon gives 0 instead of being left out, so the positions still match the icon list.
  for (const auto& icon : playerIconList) actors.push_back(icon ? icon->actorNumber() : 0);
  return actors;
}

void MAR_UIRoleAssignment::Show(std::function<void()> action, float duration) {
  // The base class gets no action, because the caller's action belongs to the end of the sequence
  // built below.
  MAR_UIBase::Show(nullptr, duration);
  engine::Ref<MAR_UIRoleAssignment> self(this);
  uiHeader->Show(nullptr, kDuration);
  MAR_UIController::PlaySE("Se_Elec");
  auto last = [self, duration, action = std::move(action)] {
    if (!self) return;
    MAR_UIController::PlaySE("Se_Boom");
    if (MAR_Util::IsMasterClient()) {
      self->hintLabel->gameObject()->SetActive(true);
      FadeTo(self->hintLabel.Get(), 1, duration, Ease::Linear, [self, action] {
        if (!self) return;
        self->shuffleButton->Show(nullptr, kDuration);
        // The action goes with one of the two buttons, so it isn't run twice.
        self->okButton->Show(action, kDuration);
      });
    } else {
      self->infoLabel->gameObject()->SetActive(true);
      FadeTo(self->infoLabel.Get(), 1, duration, Ease::Linear, action);
    }
  };
  // Without boxes nothing would call the closing step, so it runs directly.
  if (!teamList || teamList->empty()) return last();
  for (size_t i = 0; i < teamList->size(); ++i) {
    MAR_UITeam* box = (*teamList)[i].Get();
    if (!box) continue;
    // The boxes follow each other by 0.1 seconds, so the third starts at 0.2, and the last carries
    // the closing step. The lambda is wrapped in std::function because it has no common type with
    // nullptr.
    box->Show(i + 1 == teamList->size() ? std::function<void()>(last) : nullptr, kDuration,
              0.1f * static_cast<float>(i));
  }
}

void MAR_UIRoleAssignment::Hide(std::function<void()> action, float duration) {
  engine::Ref<MAR_UIRoleAssignment> self(this);
  if (teamList)
    for (auto& box : *teamList)
      if (box) box->Hide(nullptr, duration);
  // A fade from Show may still be running, and its end would bring in the buttons while the screen
  // is leaving.
  engine::Tween::KillTweensOf(hintLabel.Get());
  engine::Tween::KillTweensOf(infoLabel.Get());
  FadeTo(hintLabel.Get(), 0, duration, Ease::OutQuad);
  FadeTo(infoLabel.Get(), 0, duration, Ease::OutQuad);
  HideMoveConfirm(duration);
  shuffleButton->Hide(nullptr, duration);
  okButton->Hide(nullptr, duration);
  // The header's hide carries the finish for the whole screen, as the other parts leave over the
  // same duration.
  uiHeader->Hide(
      [self, action = std::move(action)] {
        // The action runs even if the screen is gone, so the caller isn't left waiting.
        if (!self) return Run(action);
        self->hintLabel->gameObject()->SetActive(false);
        self->infoLabel->gameObject()->SetActive(false);
        // Hidden with no duration, because the parts have already left by themselves.
        self->MAR_UIBase::Hide(action, 0);
      },
      duration);
}

void MAR_UIRoleAssignment::ShowMoveConfirm(float duration) {
  engine::GameObject* prompt = moveConfirm->gameObject();
  engine::Tween::KillTweensOf(prompt);
  prompt->SetActive(true);
  // The duration just chooses between animated and instant: a positive value plays for kDuration,
  // whatever its size.
  ScaleTo(prompt, 1, duration > 0 ? kDuration : 0, Ease::OutBack);
}

// Ends the selection together with the prompt. The icon gets its default style back before the
// pointer is cleared, since nothing else here remembers which one was marked.
void MAR_UIRoleAssignment::HideMoveConfirm(float duration) {
  if (selectedPlayerIcon) selectedPlayerIcon->SetStyle(MAR_UIPlayerIcon::StyleDefault);
  selectedPlayerIcon = nullptr;
  engine::GameObject* prompt = moveConfirm->gameObject();
  engine::Tween::KillTweensOf(prompt);
  if (duration > 0 && prompt->ActiveInHierarchy()) {
    ScaleTo(prompt, 0, duration, Ease::OutQuad, Deactivate(prompt));
    return;
  }
  // A prompt that isn't visible is put straight into its end state, so the next ShowMoveConfirm
  // grows it from 0.
  SetScale(prompt, 0);
  prompt->SetActive(false);
}

void MAR_UIRoleAssignment::OnShuffle() {
  // The selection is dropped before the shuffle, because the marked icon may hold another player
  // afterwards.
  HideMoveConfirm(kDuration);
  std::vector<int> order = IconActorNumbers();
  MAR_Util::Shuffle(order);
  ResetPlayerIcons(order, true);
  // The finished order is sent, not a request to shuffle, so the receivers needn't repeat the
  // random step. It goes to the others alone, as this screen has applied it already.
  if (MAR_UIController* controller = MAR_UIController::Instance())
    controller->RaiseEvent(EventCodeRoleReset,
                           platform::RoomValue(std::vector<int32_t>(order.begin(), order.end())),
                           platform::ReceiverGroup::Others);
}

void MAR_UIRoleAssignment::OnOk() {
  MAR_UIController* controller = MAR_UIController::Instance();
  if (!controller) return;
  controller->SetMasterInteractable(false);
  MAR_RoomProperties* room = controller->roomProperties();
  if (!room || !teamList) return;
  // The box index is the role index in the room's properties. A missing box is skipped without
  // moving the ones after it.
  for (size_t i = 0; i < teamList->size(); ++i) {
    MAR_UITeam* box = (*teamList)[i].Get();
    if (!box) continue;
    std::vector<int32_t> actors;
    // A missing icon is left out here, so no 0 is stored as an actor number.
    for (auto& icon : box->playerIconList)
      if (icon) actors.push_back(icon->actorNumber());
    room->SetRoleTeam(static_cast<int>(i), box->team());
    room->SetRoleActorNumbers(static_cast<int>(i), std::move(actors));
  }
  // The status is set after the teams and players and saved together with them, so the new status
  // doesn't go out ahead of the assignment.
  room->SetStatus(MAR_MatchState::RoleAssigned);
  room->Save();
}

// The first tap marks an icon and the second swaps it with the tapped one. Tapping the marked icon
// again swaps a player with itself, which changes nothing and ends the selection.
void MAR_UIRoleAssignment::OnPlayerIconClick(MAR_UIPlayerIcon* icon) {
  if (!icon) return;
  if (!selectedPlayerIcon) {
    selectedPlayerIcon = icon;
    icon->SetStyle(MAR_UIPlayerIcon::StyleSelected);
    ShowMoveConfirm(kDuration);
    return;
  }
  // Both numbers are read before the swap, which rewrites the icons they come from, and the event
  // has to carry the old pair.
  const int a = selectedPlayerIcon->actorNumber(), b = icon->actorNumber();
  Substitution(a, b);
  if (MAR_UIController* controller = MAR_UIController::Instance())
    controller->RaiseEvent(EventCodeRoleSubstitution,
                           platform::RoomValue(std::vector<int32_t>{a, b}),
                           platform::ReceiverGroup::Others);
  HideMoveConfirm(kDuration);
}

// Works on actor numbers and not on icons, so the pair in the event is enough to repeat the swap
// elsewhere. Swapping 4 and 9 in 4, 7, 9 gives 9, 7, 4.
void MAR_UIRoleAssignment::Substitution(int actorNumberA, int actorNumberB) {
  MAR_UIController::PlaySE("Se_Refresh");
  for (auto& ref : playerIconList) {
    MAR_UIPlayerIcon* icon = ref.Get();
    if (!icon) continue;
    const int actor = icon->actorNumber();
    // An icon is visited once and takes one branch, so a number just written isn't swapped back.
    // Icons with neither number skip the refresh.
    if (actor == actorNumberA)
      icon->SetActorNumber(actorNumberB);
    else if (actor == actorNumberB)
      icon->SetActorNumber(actorNumberA);
    else
      continue;
    icon->Refresh();
  }
}

engine::GameObject* MAR_UIRoleAssignment::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* screen = root->AddComponent<MAR_UIRoleAssignment>();
  screen->uiHeader = MAR_UIHeader::BuildTitle(root);
  screen->hintLabel =
      kit::Label("HintLabel", root, {0, 640}, {960, 70}, "", 40, engine::Color::White());
  screen->infoLabel =
      kit::Label("InfoLabel", root, {0, -620}, {960, 70}, "", 40, engine::Color::White());
  screen->teams = MAR_UITeam::BuildColumn(root, {0, 0});
  screen->shuffleButton = MAR_UIButton::Build(root, "ShuffleButton", "SHUFFLE", theme.primary,
                                              {-230, -640}, {400, 120}, 44);
  screen->okButton =
      MAR_UIButton::Build(root, "OkButton", "OK", theme.accent, {230, -640}, {400, 120}, 52);
  engine::GameObject* prompt = kit::Node(root, "MoveConfirm", {0, -470}, {760, 90});
  kit::Panel(prompt, theme.highlight);
  screen->moveConfirm = RectTransform::Of(prompt);
  screen->moveConfirmLabel = kit::Label(prompt, "", 38, engine::Color::White());
  // The texts start clear and switched off. Show activates the one that fits the player and fades
  // it in from there.
  for (engine::ui::Text* label : {screen->hintLabel.Get(), screen->infoLabel.Get()}) {
    label->SetColor(label->color().WithAlpha(0));
    label->gameObject()->SetActive(false);
  }
  screen->shuffleButton->SetActive(false);
  screen->okButton->SetActive(false);
  // The same rest state that HideMoveConfirm leaves, so the first prompt opens like later ones.
  SetScale(prompt, 0);
  prompt->SetActive(false);
  return root;
}

}  // namespace martial
