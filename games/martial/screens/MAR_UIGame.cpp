/*
 * Runs the in-play HUD: the rule banner, start and finish signals, timer, meter, health bars and
 * the four limb arcs. A play goes through Reset, Go, StartCountDown, then Update's per-frame
 * CountDown until time runs out, which ends the tutorial or asks the controller to finish; Finish
 * hides the HUD and Clear empties it for the next play. Steps are chained by tween completions, so
 * killing a tween can also drop the step waiting on it. Room state and the current rule are read
 * through the controller, with fallbacks when it is absent.
 */
#include "games/martial/screens/MAR_UIGame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "frame/scenes/Template.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIHp.h"
#include "games/martial/screens/MAR_UILimbArc.h"
#include "games/martial/screens/MAR_UILimbKeys.h"
#include "games/martial/screens/MAR_UIRule.h"
#include "games/martial/screens/MAR_UITutorial.h"
#include "games/martial/world/MAR_Role.h"
#include "platform/realtime/RoomClient.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using C = MAR_GameControllerConstants;
using engine::Ease;
using engine::Tween;
using engine::ui::UITween;
using State = MAR_UIGame::TutorialState;
constexpr engine::Vec2 kArcsPosition{0, -560};
constexpr float kArcGap = 6;
constexpr float kSignalScale = 3;
constexpr float kGoHold = 1.8f;
constexpr engine::Color kCautionOutline{1, 0, 0, 1};
constexpr engine::Color kNormalOutline{0.1f, 0.1f, 0.1f, 1};

void SetOutline(engine::ui::Text* label, engine::Color color) {
  auto style = label->style();
  style.outlineColor = color;
  label->SetStyle(style);
}

// Scale tweens target the label's object while colour and fade tweens target the label itself, so
// both must be killed to stop everything running on it.
void KillLabel(engine::ui::Text* label) {
  Tween::KillTweensOf(label->gameObject());
  Tween::KillTweensOf(label);
}
}  // namespace

// Online readings are in milliseconds and offline ones in whole seconds, so only the online branch
// divides. Subtracting as unsigned survives the clock's wrap: start 2147483000 and now -2147483296
// differ by 1000, which gives 1 second. A start time still ahead of now counts as 0.
int MAR_UIGame::ElapsedSeconds(bool online, int32_t now, int32_t start) {
  if (online) {
    // The difference of two readings of a wrapping 32-bit millisecond clock.
    const auto diff = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(start));
    return diff <= 0 ? 0 : diff / 1000;
  }
  return std::max(0, now - start);
}

std::string MAR_UIGame::TutorialEndText() {
  return "Hope you enjoyed!\nPuppets, limbs and stars by the Kestrona party team";
}

MAR_RoomProperties* MAR_UIGame::Room() const {
  MAR_UIController* ui = MAR_UIController::Instance();
  return ui ? ui->roomProperties() : nullptr;
}

int MAR_UIGame::RuleType() const {
  MAR_UIController* ui = MAR_UIController::Instance();
  return ui ? ui->CurrentRuleType() : C::RuleTypeNone;
}

// Guards delayed steps: the room may have left Go, or the controller may be gone, by the time a
// tween completes.
bool MAR_UIGame::StillGo() const {
  MAR_RoomProperties* room = Room();
  return room && room->Status() == MAR_MatchState::Go;
}

void MAR_UIGame::Init() {
  uiRule->Init(120, 30);
  uiTutorial->Init(this);
  // Without a registered template the loop makes no arcs; the SetRole methods therefore check
  // every slot before using it.
  const TemplateRegistry::Builder* build = TemplateRegistry::Find(MAR_UILimbArc::TemplateName);
  engine::Ref<MAR_UIGame> self(this);
  for (uint8_t limb = 0; limb < 4 && build; ++limb) {
    engine::GameObject* go = (*build)(limbArcs.Get());
    auto* arc = go ? go->GetComponent<MAR_UILimbArc>() : nullptr;
    if (!arc) continue;
    // The four squares meet at their corners in the middle: hands above, feet below.
    const float half = engine::ui::RectTransform::Of(go)->sizeDelta().x / 2 + kArcGap;
    // Limbs 0 and 1 go to the upper left and right, 2 and 3 to the lower left and right. For arcs
    // 200 wide, half is 106, so limb 0 is centred at (-106, 106) and neighbours stand 12 apart.
    engine::ui::RectTransform::Of(go)->SetAnchoredPosition(
        {limb % 2 == 0 ? -half : half, limb < 2 ? half : -half});
    arc->Init(limb, [self](uint8_t id, int angle, int power) {
      if (self) self->OnArcPressed(id, angle, power);
    });
    limbArcList[limb] = arc;
  }
  // Hide touches the rule and tutorial panels too, so it comes after their Init calls.
  Hide();
}

// Puts everything away at once, with zero durations and no callbacks. Go later reactivates only
// the root and the rule banner; the other parts stay off until their own show step.
void MAR_UIGame::Hide() {
  gameObject()->SetActive(false);
  for (engine::ui::Text* label : {meterLabel.Get(), timeLimitLabel.Get(), signalLabel.Get()})
    label->gameObject()->SetActive(false);
  limbArcs->SetActive(false);
  content->SetActive(false);
  uiRule->Hide(nullptr, 0);
  uiTutorial->Hide(nullptr, 0, 0);
}

MAR_UIHp* MAR_UIGame::InstantiateUIHp() {
  const TemplateRegistry::Builder* build = TemplateRegistry::Find(MAR_UIHp::TemplateName);
  // Bars are made under content, so they show and hide with it, and Clear destroys them along with
  // its other children.
  engine::GameObject* go = build ? (*build)(content.Get()) : nullptr;
  return go ? go->GetComponent<MAR_UIHp>() : nullptr;
}

// An arc is marked local when its limb belongs to this client's actor; offline, all four are
// local.
void MAR_UIGame::SetRole(const MAR_UIRoleView& role) {
  const bool online = MAR_Util::IsPhoton();
  const int local = MAR_Util::GetLocalActorNumber();
  for (uint8_t limb = 0; limb < 4; ++limb)
    if (limbArcList[limb])
      limbArcList[limb]->SetRole(role, !online || role.limbActorNumbers[limb] == local);
}

void MAR_UIGame::SetRole(const MAR_Role& role) {
  const bool online = MAR_Util::IsPhoton();
  const MAR_UIRoleView view = MAR_UIRoleView::Of(role);
  for (uint8_t limb = 0; limb < 4; ++limb)
    if (limbArcList[limb]) limbArcList[limb]->SetRole(view, !online || role.IsLocalLimb(limb));
}

void MAR_UIGame::Reset(const MAR_RuleData& rule) {
  // The countdown stops before the limit changes, so Update can't measure the new limit against
  // the previous play's start time.
  isCountDownActive = false;
  ResetTimeLimit();
  UpdateTimeLimitLabel(timeLimit, 0.2f);
  uiRule->Reset(rule);
}

void MAR_UIGame::ResetTimeLimit() {
  MAR_RoomProperties* room = Room();
  // Without a room the limit is 0, and a countdown started with it would end on its first frame.
  timeLimit = room ? room->Sec() : 0;
}

void MAR_UIGame::UpdateMeterLabel() {
  MAR_RoomProperties* room = Room();
  meterLabel->SetText(std::to_string(room ? room->Meter() : 0) + "<size=30>m</size>");
}

// Reads back the number last drawn on the timer, so it follows the label rather than the clock.
// Text that doesn't begin with a number gives 0.
int MAR_UIGame::GetRemainingSec() const {
  const std::string& text = timeLimitLabel->text();
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void MAR_UIGame::OnArcPressed(uint8_t limbId, int angle, int power) {
  if (MAR_UIController* ui = MAR_UIController::Instance()) ui->LimbArcPressed(limbId, angle, power);
}

// Shows the rule banner, holds it for 1.8 seconds once it is fully up, then runs the callback. The
// banner stays up until StartCountDown hides it.
void MAR_UIGame::Go(Action callback) {
  gameObject()->SetActive(true);
  MAR_UIController::PlaySE("Se_SwishHeavy");
  engine::Ref<MAR_UIGame> self(this);
  uiRule->Show(
      [self, callback = std::move(callback)] {
        if (!self) return;
        Tween::DelayedCall(kGoHold, [callback] { Run(callback); }, true)
            .SetTarget(engine::Ref<engine::Object>(self->gameObject()));
      },
      0.2f);
}

// Takes the rule banner down, then brings up the play HUD. The tutorial whistles and starts its
// timer label straight away; other rules show the go signal first and bring in the timer when that
// signal has landed. The rule is read once at the start so that the later callbacks all act on the
// same one.
void MAR_UIGame::StartCountDown() {
  const int rule = RuleType();
  engine::Ref<MAR_UIGame> self(this);
  uiRule->Hide(
      [self, rule] {
        // The banner takes 0.2 seconds to leave, and the round may have ended or this HUD been
        // destroyed meanwhile.
        if (!self || !self->StillGo()) return;
        self->content->SetActive(true);
        self->ShowLimbArcs(nullptr, 0.2f);
        auto countdown = [self, rule] {
          if (!self) return;
          if (rule == C::RuleTypeClimbDown) self->ShowLabel(self->meterLabel.Get(), nullptr, 0.2f);
          self->ShowLabel(
              self->timeLimitLabel.Get(),
              [self] {
                if (!self) return;
                MAR_RoomProperties* room = self->Room();
                // The start comes from the room rather than from this moment, so time spent on the
                // opening animations still counts against the limit. It is set before the flag
                // because Update begins counting as soon as the flag is on.
                self->startTime = room ? room->StartTime() : 0;
                self->isCountDownActive = true;
              },
              0.2f);
        };
        if (rule == C::RuleTypeTutorial) {
          MAR_UIController::PlaySE("Se_Whistle");
          self->tutorialStatus = State::Start;
          self->TutorialReset();
          self->uiTutorial->Show(nullptr, 0.2f);
          countdown();
          return;
        }
        MAR_UIController::PlaySE("Se_Go");
        self->ShowSignal(common::kit::Translate("martial_go"),
                         [self, countdown] {
                           countdown();
                           if (self) self->HideSignal(nullptr, 0.2f);
                         },
                         0.2f);
      },
      0.2f);
}

void MAR_UIGame::Update() {
  if (isCountDownActive) CountDown();
  MAR_UIController* ui = MAR_UIController::Instance();
  // The arcs turn with the local puppet, so each stays lined up with its limb; while there is no
  // puppet they keep their last angle.
  if (ui && limbArcs->ActiveSelf())
    if (std::optional<float> z = ui->LocalPuppetRotationZ())
      limbArcs->transform().SetLocalEulerAngles({0, 0, *z});
}

void MAR_UIGame::CountDown() {
  const bool online = MAR_Util::IsPhoton();
  const int32_t now =
      online ? platform::RoomClient::Of(gameObject()->world()).ServerTimestamp()
             : static_cast<int32_t>(std::floor(engine::Time::unscaledTime()));
  // Capping at the limit keeps the label from going below 0 after a late frame. With a limit of
  // 60, 59400 ms elapsed shows 1, and both 60000 and 61500 ms show 0 and end the round.
  const int s = std::min(ElapsedSeconds(online, now, startTime), timeLimit);
  // The last second is drawn before the round ends: drawn after, it would cut short the
  // finish's hiding of this label and lose the completion that moves the match on.
  UpdateTimeLimitLabel(timeLimit - s, 0.2f);
  if (s < timeLimit) return;
  // Cleared before the finishing call, so the end is triggered once and not again on the next
  // frame.
  isCountDownActive = false;
  if (RuleType() == C::RuleTypeTutorial) {
    TutorialDone();
  } else if (MAR_UIController* ui = MAR_UIController::Instance()) {
    ui->Finish();
  }
}

void MAR_UIGame::UpdateTimeLimitLabel(int sec, float duration) {
  engine::ui::Text* label = timeLimitLabel.Get();
  const std::string text = std::to_string(sec);
  // CountDown calls this every frame; leaving when the text is unchanged lets the sound and the
  // punch start once per second instead of restarting constantly.
  if (label->text() == text) return;
  KillLabel(label);
  // A killed tween leaves the label part-way through its punch or colour change, so scale and
  // colour are put back first.
  label->gameObject()->transform().SetLocalScale({1, 1, 1});
  label->SetColor(engine::Color::White());
  if (sec <= CautionTimeLimit) {
    SetOutline(label, kCautionOutline);
    if (duration > 0) {
      // Zero gets the red flash but no tick, as the finish plays its own sound.
      if (sec > 0) MAR_UIController::PlaySE("Se_CountDown");
      label->SetColor({1, 0, 0, 1});
      UITween::ColorTo(label, engine::Color::White(), duration).SetEase(Ease::OutQuad);
      Tween::PunchScale(label->gameObject(), {2, 2, 0}, duration, 10, 1);
    }
  } else {
    SetOutline(label, kNormalOutline);
  }
  label->SetText(text);
}

// Ends the round on screen: the tutorial whistles and closes its panel, other rules show the
// finish signal. The callback hangs on the timer label alone and runs after its 0.2 second delay
// and 0.2 second shrink, so nothing may kill that label's tweens for those 0.4 seconds.
void MAR_UIGame::Finish(Action callback) {
  if (RuleType() == C::RuleTypeTutorial) {
    MAR_UIController::PlaySE("Se_Whistle");
    uiTutorial->Hide(nullptr, 0.2f, 0);
  } else {
    MAR_UIController::PlaySE("Se_Finish");
    ShowSignal(common::kit::Translate("martial_finish"), nullptr, 0.2f);
  }
  content->SetActive(false);
  HideLabel(timeLimitLabel.Get(), std::move(callback), 0.2f, 0.2f);
  HideLabel(meterLabel.Get(), nullptr, 0.2f, 0.2f);
  HideLimbArcs(nullptr, 0.2f, 0.2f);
}

// Resets the HUD between plays without animation. The signal label isn't touched here.
void MAR_UIGame::Clear() {
  for (engine::GameObject* bar : content->Children()) engine::Destroy(bar);
  content->SetActive(false);
  HideLabel(timeLimitLabel.Get(), nullptr, 0, 0);
  HideLabel(meterLabel.Get(), nullptr, 0, 0);
  HideLimbArcs(nullptr, 0, 0);
  uiTutorial->Hide(nullptr, 0, 0);
}

// Drops the text in from three times its size. Alpha is restored because HideSignal leaves it at
// 0, and nothing here takes the text down again; HideSignal or Hide does that.
void MAR_UIGame::ShowSignal(const std::string& text, Action callback, float duration) {
  engine::ui::Text* label = signalLabel.Get();
  KillLabel(label);
  label->SetText(text);
  label->gameObject()->transform().SetLocalScale({kSignalScale, kSignalScale, 1});
  label->SetColor(label->color().WithAlpha(1));
  label->gameObject()->SetActive(true);
  Tween::Scale(label->gameObject(), 1.0f, duration)
      .SetEase(Ease::OutBack)
      .OnComplete([callback = std::move(callback)] { Run(callback); });
}

void MAR_UIGame::HideSignal(Action callback, float duration) {
  engine::ui::Text* label = signalLabel.Get();
  engine::Ref<engine::ui::Text> ref(label);
  auto finish = [ref, callback = std::move(callback)] {
    if (ref) ref->gameObject()->SetActive(false);
    Run(callback);
  };
  if (duration > 0) {
    // The wait is twice the fade: with a duration of 0.2 the signal stays readable for 0.4 seconds
    // and is switched off at 0.6.
    UITween::Fade(label, 0, duration).SetEase(Ease::InQuad).SetDelay(2 * duration).OnComplete(
        std::move(finish));
    return;
  }
  label->SetColor(label->color().WithAlpha(0));
  finish();
}

void MAR_UIGame::ShowLimbArcs(Action callback, float duration) {
  engine::GameObject* arcs = limbArcs.Get();
  arcs->SetActive(true);
  if (duration > 0) {
    // Grows from the current scale, which is 0 after HideLimbArcs, so arcs already at full size
    // show no movement.
    Tween::Scale(arcs, 1.0f, duration).SetEase(Ease::OutBack).OnComplete(
        [callback = std::move(callback)] { Run(callback); });
    return;
  }
  arcs->transform().SetLocalScale({1, 1, 1});
  Run(callback);
}

void MAR_UIGame::HideLimbArcs(Action callback, float duration, float delay) {
  engine::GameObject* arcs = limbArcs.Get();
  Tween::KillTweensOf(arcs);
  engine::Ref<engine::GameObject> ref(arcs);
  // The callback runs even if the arcs were destroyed meanwhile; only the deactivation depends on
  // them. Once they are inactive, Update stops turning them.
  auto finish = [ref, callback = std::move(callback)] {
    if (ref) ref->SetActive(false);
    Run(callback);
  };
  if (duration > 0) {
    Tween::Scale(arcs, 0.0f, duration).SetEase(Ease::OutQuad).SetDelay(delay).OnComplete(
        std::move(finish));
    return;
  }
  arcs->transform().SetLocalScale({0, 0, 1});
  finish();
}

// Brings a label in from whatever scale it has, usually the 0 that HideLabel left. Killing its
// tweens first stops an unfinished hide from switching the label off again.
void MAR_UIGame::ShowLabel(engine::ui::Text* label, Action callback, float duration) {
  KillLabel(label);
  label->gameObject()->SetActive(true);
  if (duration > 0) {
    // Always the standard 0.2 s, whatever the duration asked.
    Tween::Scale(label->gameObject(), 1.0f, MAR_UIBase::kDuration)
        .SetEase(Ease::OutQuad)
        .OnComplete([callback = std::move(callback)] { Run(callback); });
    return;
  }
  label->gameObject()->transform().SetLocalScale({1, 1, 1});
  Run(callback);
}

// Shrinks a label after a delay and then deactivates it. With no duration the delay is ignored,
// and the callback runs before this returns.
void MAR_UIGame::HideLabel(engine::ui::Text* label, Action callback, float duration, float delay) {
  KillLabel(label);
  engine::Ref<engine::GameObject> ref(label->gameObject());
  auto finish = [ref, callback = std::move(callback)] {
    if (ref) ref->SetActive(false);
    Run(callback);
  };
  if (duration > 0) {
    Tween::Scale(label->gameObject(), 0.0f, duration)
        .SetEase(Ease::OutQuad)
        .SetDelay(delay)
        .OnComplete(std::move(finish));
    return;
  }
  label->gameObject()->transform().SetLocalScale({0, 0, 1});
  finish();
}

engine::GameObject* MAR_UIGame::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = kit::Fill(TemplateName, parent);
  auto* game = root->AddComponent<MAR_UIGame>();
  game->content = kit::Fill("Content", root);
  game->limbArcs = kit::Node(root, "LimbArcs", kArcsPosition, {600, 600});
  // The key handler gets a pointer back to this HUD and sits on the arcs' object, which is
  // inactive outside play.
  game->limbArcs->AddComponent<MAR_UILimbKeys>()->hud = game;
  engine::text::TextStyle outline;
  outline.outlineWidth = 5;
  outline.outlineColor = kNormalOutline;
  game->timeLimitLabel =
      kit::Label("TimeLimitLabel", root, {0, 810}, {400, 150}, "0", 120, engine::Color::White());
  game->meterLabel =
      kit::Label("MeterLabel", root, {0, 690}, {500, 100}, "0", 72, engine::Color::White());
  // UpdateMeterLabel puts a size tag around the unit, which would appear as plain text without
  // rich text.
  game->meterLabel->SetRichText(true);
  game->signalLabel =
      kit::Label("SignalLabel", root, {0, 220}, {1000, 240}, "", 150, {1, 0.9f, 0.3f, 1});
  for (engine::ui::Text* label :
       {game->timeLimitLabel.Get(), game->meterLabel.Get(), game->signalLabel.Get()})
    label->SetStyle(outline);
  game->uiRule = MAR_UIRule::Build(root, {0, 320}, 1080);
  game->uiTutorial = MAR_UITutorial::Build(root, {0, 560}, 960);
  return root;
}

}  // namespace martial
