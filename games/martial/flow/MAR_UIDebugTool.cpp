/*
 * Builds and runs a sliding panel of four override rows and turns them into the four numbers that
 * ResetRule reads through MAR_UISettings. Build creates the widgets inactive and Init must follow
 * to connect them; Reset later fills in the current rule without touching the toggles or the
 * points. Typed text is parsed only when GetDebugSettings is called, so editing a field has no
 * effect before that. An input is enabled only while its row's toggle is on and the panel as a
 * whole is interactable.
 */
#include "games/martial/flow/MAR_UIDebugTool.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITween.h"
#include "games/martial/core/MAR_GameControllerConstants.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/flow/Constants.h"
#include "games/martial/screens/MAR_UIBase.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::ui::RectTransform;
using engine::ui::UITween;

// Ids below this are replaced by kForcedRuleId in RuleIdValue instead of being rejected.
constexpr int kFirstSelectableRuleId = 3;
constexpr int kForcedRuleId = 2;
constexpr int kMinSeconds = 3;
constexpr int kMaxSeconds = 180;
// Points below this, zero and negatives included, become kLowMatchPoints, so the smallest target
// is 1.
constexpr int kMinMatchPoints = 2;
constexpr int kLowMatchPoints = 1;

// Takes the drop-down index, not the rule type; the offset converts between them, so index 1 is
// type 3. Any index without a case of its own reads as Survival.
const char* TypeName(int index) {
  switch (index + MAR_UIDebugTool::TypeDropdownOffset) {
    case MAR_GameControllerConstants::RuleTypeGetStars:
      return "Get stars";
    case MAR_GameControllerConstants::RuleTypeGetStarL:
      return "Big star";
    default:
      return "Survival";
  }
}

void SetFieldInteractable(engine::ui::InputField* field, bool on) {
  if (field) field->SetInteractable(on);
}
}  // namespace

// Accepts only text that is entirely one int: " +45 " gives 45, while "", "4.5" and "12a" give
// none. A number too large for int also gives none, through the error code.
std::optional<int> MAR_UIDebugTool::ParseField(std::string_view text) {
  // The cast matters because isspace is undefined for negative char values, which non-ASCII input
  // can produce.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  // from_chars does not accept a leading plus sign, so it is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so the end pointer must be
  // compared with the end of the text to reject trailing characters.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "7" gives 7, "1" gives 2, and text that is not a number gives Off, which leaves the planned rule
// in place.
int MAR_UIDebugTool::RuleIdValue(std::string_view field) {
  std::optional<int> id = ParseField(field);
  if (!id) return Off;
  // The tutorial cannot be forced.
  return *id < kFirstSelectableRuleId ? kForcedRuleId : *id;
}

// Keeps the time within 3 to 180 seconds: "0" becomes 3 and "500" becomes 180. Only unreadable
// text counts as Off.
int MAR_UIDebugTool::SecondsValue(std::string_view field) {
  std::optional<int> sec = ParseField(field);
  if (!sec) return Off;
  return std::clamp(*sec, kMinSeconds, kMaxSeconds);
}

// Unlike the other two, unreadable text keeps the current target instead of returning Off.
int MAR_UIDebugTool::MatchPointsValue(std::string_view field, int current) {
  std::optional<int> points = ParseField(field);
  if (!points) return current;
  return *points < kMinMatchPoints ? kLowMatchPoints : *points;
}

// Connects the widgets and brings them in line with the stored state. Connections from an earlier
// call are dropped before new ones are made.
void MAR_UIDebugTool::Init() {
  _connections.clear();
  // Ties one toggle to one member handler and skips toggles that are not set, so a partly built
  // panel still works.
  auto pair = [this](engine::ui::Toggle* toggle, void (MAR_UIDebugTool::*handler)(bool)) {
    if (toggle)
      _connections.push_back(
          toggle->onValueChanged.Connect([this, handler](bool on) { (this->*handler)(on); }));
  };
  pair(ruleIdToggle.Get(), &MAR_UIDebugTool::OnRuleIdToggleValueChanged);
  pair(typeToggle.Get(), &MAR_UIDebugTool::OnTypeToggleValueChanged);
  pair(secToggle.Get(), &MAR_UIDebugTool::OnSecToggleValueChanged);
  pair(matchWinToggle.Get(), &MAR_UIDebugTool::OnMatchWinToggleValueChanged);
  // The drop-down is really a button: each click steps to the next option and wraps, so the index
  // runs 0, 1, 2, 0.
  if (typeDropdown)
    _connections.push_back(typeDropdown->onClick.Connect(
        [this] { SetTypeDropdownValue((_typeDropdownValue + 1) % TypeDropdownOptions); }));
  // The points field is seeded here because Reset leaves it alone: the target is not part of a
  // rule.
  if (matchWinField)
    matchWinField->SetTextWithoutNotify(std::to_string(Constants::VERSUS_POINTS_NEEDED_TO_WIN()));
  SetTypeDropdownValue(_typeDropdownValue);
  // Applies the remembered state again, so rows whose toggle is off start with their input
  // disabled.
  SetInteractable(_interactable);
}

void MAR_UIDebugTool::Show(std::function<void()> action, float duration) {
  auto* rect = RectTransform::Of(gameObject());
  // Stops a slide still in progress, so that an unfinished Hide does not pull against this Show.
  engine::Tween::KillTweensOf(rect);
  gameObject()->SetActive(true);
  if (duration <= 0) {
    // Only x changes; y keeps the value set by the layout. The action then runs at once, without a
    // tween.
    rect->SetAnchoredPosition({ShownX, rect->anchoredPosition().y});
    return Run(action);
  }
  UITween::AnchorPosX(rect, ShownX, duration)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([action = std::move(action)] { Run(action); });
}

// Slides the panel back and deactivates it only at the end, so the movement stays visible. The
// action runs even if the tool is gone by then, so a waiting caller is not left hanging.
void MAR_UIDebugTool::Hide(std::function<void()> action, float duration) {
  auto* rect = RectTransform::Of(gameObject());
  engine::Tween::KillTweensOf(rect);
  engine::Ref<MAR_UIDebugTool> self(this);
  auto finish = [self, action = std::move(action)] {
    if (self) self->gameObject()->SetActive(false);
    Run(action);
  };
  if (duration <= 0) {
    rect->SetAnchoredPosition({HiddenX, rect->anchoredPosition().y});
    return finish();
  }
  UITween::AnchorPosX(rect, HiddenX, duration)
      .SetEase(engine::Ease::InQuad)
      .OnComplete(std::move(finish));
}

// Sets the state of the whole panel and remembers it for Init. ResetRule passes false, which locks
// all rows, while passing true enables only the inputs whose toggle is on.
void MAR_UIDebugTool::SetInteractable(bool on) {
  _interactable = on;
  for (engine::ui::Toggle* toggle :
       {ruleIdToggle.Get(), typeToggle.Get(), secToggle.Get(), matchWinToggle.Get()})
    if (toggle) toggle->SetInteractable(on);
  SetFieldInteractable(ruleIdField.Get(), on && ruleIdToggle && ruleIdToggle->isOn());
  if (typeDropdown) typeDropdown->SetInteractable(on && typeToggle && typeToggle->isOn());
  SetFieldInteractable(secField.Get(), on && secToggle && secToggle->isOn());
  SetFieldInteractable(matchWinField.Get(), on && matchWinToggle && matchWinToggle->isOn());
}

// Reads each row at the moment of the call. With rule id on at "7", type off, seconds on at "200"
// and points off with a current target of 3, the result is 7, -1, 180, 3.
std::array<int, 4> MAR_UIDebugTool::GetDebugSettings() const {
  const bool ruleOn = ruleIdToggle && ruleIdToggle->isOn();
  const bool typeOn = typeToggle && typeToggle->isOn();
  const bool secOn = secToggle && secToggle->isOn();
  const bool pointsOn = matchWinToggle && matchWinToggle->isOn();
  const int current = Constants::VERSUS_POINTS_NEEDED_TO_WIN();
  // The points slot falls back to the current target instead of Off, so an untouched row makes
  // ResetRule write the same target again.
  return {
      ruleOn && ruleIdField ? RuleIdValue(ruleIdField->text()) : Off,
      typeOn ? _typeDropdownValue + TypeDropdownOffset : Off,
      secOn && secField ? SecondsValue(secField->text()) : Off,
      pointsOn && matchWinField ? MatchPointsValue(matchWinField->text(), current) : current,
  };
}

void MAR_UIDebugTool::Reset(const MAR_RuleData& rule) {
  if (ruleIdField) ruleIdField->SetTextWithoutNotify(std::to_string(rule.id));
  // Turns the rule type into an index: type 4 becomes 2. Types outside the options are caught in
  // SetTypeDropdownValue.
  SetTypeDropdownValue(rule.type - TypeDropdownOffset);
  if (secField) secField->SetTextWithoutNotify(std::to_string(rule.sec));
}

void MAR_UIDebugTool::SetTypeDropdownValue(int index) {
  // A rule type without an option (the tutorial, climb-down) shows the first option.
  _typeDropdownValue = index >= 0 && index < TypeDropdownOptions ? index : 0;
  if (typeDropdownLabel) typeDropdownLabel->SetText(TypeName(_typeDropdownValue));
}

// This and the three handlers below follow their own row only; the state of the whole panel
// belongs to SetInteractable.
void MAR_UIDebugTool::OnRuleIdToggleValueChanged(bool on) {
  SetFieldInteractable(ruleIdField.Get(), on);
}
void MAR_UIDebugTool::OnTypeToggleValueChanged(bool on) {
  if (typeDropdown) typeDropdown->SetInteractable(on);
}
void MAR_UIDebugTool::OnSecToggleValueChanged(bool on) { SetFieldInteractable(secField.Get(), on); }
void MAR_UIDebugTool::OnMatchWinToggleValueChanged(bool on) {
  SetFieldInteractable(matchWinField.Get(), on);
}

namespace {
engine::ui::Toggle* Switch(engine::GameObject* row, const std::string& caption) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* box = kit::Node(row, "Toggle", {-170, 0}, {64, 64});
  engine::ui::Image* back = kit::Panel(box, theme.field, true);
  engine::GameObject* check = kit::Node(box, "Check", {0, 0}, {40, 40});
  engine::ui::Image* mark = kit::Panel(check, theme.accent);
  auto* toggle = box->AddComponent<engine::ui::Toggle>();
  toggle->targetGraphic = back;
  toggle->graphic = mark;
  toggle->toggleTransition = engine::ui::Toggle::ToggleTransition::None;
  // Rows start switched off, so a freshly built tool overrides no rule, type or time.
  toggle->SetIsOnWithoutNotify(false);
  kit::LabelAt(row, "Caption", caption, 26, theme.onAccent, {-70, 0}, {140, 64})
      ->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  return toggle;
}

// The input field draws through a separate label, which must be assigned as its textComponent.
engine::ui::InputField* Field(engine::GameObject* row) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* field = kit::Node(row, "Field", {120, 0}, {200, 64});
  kit::Panel(field, theme.surface, true);
  auto* input = field->AddComponent<engine::ui::InputField>();
  engine::ui::Text* text = kit::Label(field, "", 30, theme.ink, 10);
  text->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  input->textComponent = text;
  return input;
}
}  // namespace

// Creates the panel and its four rows but connects nothing; MAR_UISettings::Init calls the tool's
// Init for that.
MAR_UIDebugTool* MAR_UIDebugTool::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  engine::GameObject* root = engine::GameObject::Create("MAR_UIDebugTool", parent);
  // Right of it is the settings panel; the tool hangs off the panel's left edge.
  kit::Place(root, {0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {HiddenX, 0}, {460, 420});
  kit::Panel(root, engine::Color{0.10f, 0.11f, 0.18f, 0.92f}, true);
  auto* tool = root->AddComponent<MAR_UIDebugTool>();
  kit::LabelAt(root, "Title", "Debug", 28, engine::Color{1, 0.85f, 0.3f, 1}, {0, 170}, {400, 50});
  const char* captions[] = {"Rule ID", "Type", "Seconds", "Points"};
  engine::GameObject* rows[4];
  for (int i = 0; i < 4; ++i)
    rows[i] = kit::Node(root, std::string("Row") + captions[i], {0, 95.f - 85.f * i}, {440, 72});
  tool->ruleIdToggle = Switch(rows[0], captions[0]);
  tool->ruleIdField = Field(rows[0]);
  tool->typeToggle = Switch(rows[1], captions[1]);
  tool->typeDropdown =
      kit::MakeButton(rows[1], "TypeDropdown", TypeName(0), engine::Color{0.3f, 0.34f, 0.5f, 1},
                      {120, 0}, {200, 64}, 26);
  // MakeButton creates its own label, so it is looked up among the children to let
  // SetTypeDropdownValue change the text.
  tool->typeDropdownLabel =
      tool->typeDropdown->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  tool->secToggle = Switch(rows[2], captions[2]);
  tool->secField = Field(rows[2]);
  tool->matchWinToggle = Switch(rows[3], captions[3]);
  tool->matchWinField = Field(rows[3]);
  // Left inactive at HiddenX, which is where the first Show starts its slide.
  root->SetActive(false);
  return tool;
}

}  // namespace martial
