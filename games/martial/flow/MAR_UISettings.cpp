/*
 * Runs the settings panel with its two volume sliders, its close button and the debug tool
 * attached to it. Build creates everything inactive, and Init must then connect the controls and
 * pass the starting volumes to the sound manager. Show and Hide slide the panel themselves but
 * leave the screen as a whole, and the caller's action, to MAR_UIBase. Closing goes through the
 * controller instead of hiding directly. ResetRule and Standby reach the debug tool through the
 * three forwarding methods, which also work when there is no tool.
 */
#include "games/martial/flow/MAR_UISettings.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/Constants.h"
#include "games/martial/flow/MAR_UIDebugTool.h"
#include "games/martial/screens/MAR_UIButton.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/sound/MAR_SoundManager.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace martial {

namespace {
using engine::ui::RectTransform;
using engine::ui::UITween;

// Converts the slider's float to the whole step that the sound manager takes, or to the default
// volume if the slider is not set.
int Step(const engine::Ref<engine::ui::Slider>& slider) {
  return slider ? static_cast<int>(std::floor(slider->value())) : MAR_UISettings::DefaultVolume;
}
}  // namespace

// Connects the controls, applies the starting state and sets up the debug tool, with the base
// class last. The handlers hold a reference that they test, so a late event on a destroyed panel
// does nothing.
void MAR_UISettings::Init() {
  _connections.clear();
  engine::Ref<MAR_UISettings> self(this);
  // The button on this object itself is the full-screen area behind the panel, added in Build;
  // touching it closes the settings just as the close button does.
  if (auto* area = gameObject()->GetComponent<engine::ui::Button>())
    _connections.push_back(area->onClick.Connect([self] {
      if (self) self->OnClose();
    }));
  if (closeButton)
    closeButton->AddEventListener([self] {
      if (self) self->OnClose();
    });
  if (bgmSlider)
    _connections.push_back(bgmSlider->onValueChanged.Connect([self](float v) {
      if (self) self->OnBGMChanged(v);
    }));
  if (seSlider)
    _connections.push_back(seSlider->onValueChanged.Connect([self](float v) {
      if (self) self->OnSEChanged(v);
    }));
  // Build sets the slider values without notification, so no change event has reached the sound
  // manager yet and the volumes must be pushed here.
  SetBGMVolume();
  SetSEVolume();
  ResetLocalize();
  // The tool's Build connects nothing, so its toggles would not respond without this call.
  if (uiDebugTool) uiDebugTool->Init();
  MAR_UIBase::Init();
}

// Build leaves both labels empty, so they stay blank until this has run.
void MAR_UISettings::ResetLocalize() {
  if (bgmLabel) bgmLabel->SetText(common::kit::Translate("martial_bgm"));
  if (seLabel) seLabel->SetText(common::kit::Translate("martial_se"));
}

// Reads the slider itself, so both Init and the change handler can use it. Without a sound manager
// nothing happens.
void MAR_UISettings::SetBGMVolume() {
  if (MAR_SoundManager* sound = MAR_SoundManager::Instance())
    sound->SetBGMVolume(Step(bgmSlider), 0);
}

void MAR_UISettings::SetSEVolume() {
  if (MAR_SoundManager* sound = MAR_SoundManager::Instance()) sound->SetSEVolume(Step(seSlider), 0);
}

// The value passed in is ignored, because SetBGMVolume reads the slider again and rounds it the
// same way as at the start.
void MAR_UISettings::OnBGMChanged(float) { SetBGMVolume(); }

// The click is played after the volume is set, so the player hears a sample at the new level.
void MAR_UISettings::OnSEChanged(float) {
  SetSEVolume();
  if (MAR_SoundManager* sound = MAR_SoundManager::Instance())
    sound->PlaySE("Se_Click", 1, MAR_SoundManager::PlayModeForce, false, 1);
}

// Slides the panel in, adds the debug tool where allowed, and passes the action to the base class,
// so completion follows the base screen and not the slide.
void MAR_UISettings::Show(std::function<void()> action, float duration) {
  if (main) {
    auto* rect = RectTransform::Of(main.Get());
    // Stops an unfinished slide, so a quick close and reopen does not leave two tweens moving the
    // same panel.
    engine::Tween::KillTweensOf(rect);
    main->SetActive(true);
    if (duration > 0)
      UITween::AnchorPosX(rect, ShownX, duration).SetEase(engine::Ease::OutQuad);
    else
      rect->SetAnchoredPosition({ShownX, rect->anchoredPosition().y});
  }
  // Offered to the master only, because ResetRule, which reads these settings, does nothing on
  // other clients.
  if (uiDebugTool && MAR_Util::IsDebug() && MAR_Util::IsMasterClient())
    uiDebugTool->Show(nullptr, duration);
  MAR_UIBase::Show(std::move(action), duration);
}

// Mirrors Show: the panel slides or jumps to HiddenX, and the base class receives the action.
void MAR_UISettings::Hide(std::function<void()> action, float duration) {
  if (main) {
    auto* rect = RectTransform::Of(main.Get());
    engine::Tween::KillTweensOf(rect);
    if (duration > 0)
      UITween::AnchorPosX(rect, HiddenX, duration).SetEase(engine::Ease::InQuad);
    else
      rect->SetAnchoredPosition({HiddenX, rect->anchoredPosition().y});
  }
  // Hidden without the debug and master tests of Show, so a tool that is open still goes away if
  // the player has stopped being master meanwhile.
  if (uiDebugTool) uiDebugTool->Hide(nullptr, duration);
  MAR_UIBase::Hide(std::move(action), duration);
}

// Leaves the hiding to the controller, so both ways of closing take the same path; without a
// controller nothing happens.
void MAR_UISettings::OnClose() {
  if (MAR_UIController* controller = MAR_UIController::Instance()) controller->HideSettings();
}

// Without a tool the answer equals that of a tool with all toggles off: no rule, type or time, and
// the current points target, so ResetRule needs no special case.
std::array<int, 4> MAR_UISettings::GetDebugToolSettings() const {
  if (!uiDebugTool)
    return {MAR_UIDebugTool::Off, MAR_UIDebugTool::Off, MAR_UIDebugTool::Off,
            Constants::VERSUS_POINTS_NEEDED_TO_WIN()};
  return uiDebugTool->GetDebugSettings();
}

void MAR_UISettings::ResetDebugTool(const MAR_RuleData& rule) {
  if (uiDebugTool) uiDebugTool->Reset(rule);
}

void MAR_UISettings::SetDebugToolInteractable(bool on) {
  if (uiDebugTool) uiDebugTool->SetInteractable(on);
}

namespace {
// Builds a slider from nested nodes: the track is the root, with one area for the fill and one for
// the handle. The slider moves the two inner rects that it is given.
engine::ui::Slider* VolumeSlider(engine::GameObject* parent, const std::string& name, float y) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  engine::GameObject* root = kit::Node(parent, name, {0, y}, {380, 44});
  kit::Panel(root, engine::Color{0.05f, 0.06f, 0.12f, 1}, true);
  engine::GameObject* fillArea = kit::Fill("FillArea", root);
  kit::Stretch(fillArea, 6);
  engine::GameObject* fill = engine::GameObject::Create("Fill", fillArea);
  auto* fillRect = RectTransform::Ensure(fill);
  fillRect->SetSizeDelta({0, 0});
  kit::Panel(fill, theme.accent);
  engine::GameObject* handleArea = kit::Fill("HandleSlideArea", root);
  // The handle's area is narrower than the track by the handle's width of 44, which leaves 22 at
  // each side, so the handle stays within the track at both ends.
  RectTransform::Of(handleArea)->SetSizeDelta({-44, 0});
  engine::GameObject* handle = engine::GameObject::Create("Handle", handleArea);
  auto* handleRect = RectTransform::Ensure(handle);
  handleRect->SetSizeDelta({44, 20});
  kit::Panel(handle, engine::Color::White());
  auto* slider = root->AddComponent<engine::ui::Slider>();
  slider->SetFillRect(fillRect);
  slider->SetHandleRect(handleRect);
  // The range and whole-number mode are set before the value, so the default is placed on the
  // final scale.
  slider->SetMinValue(0);
  slider->SetMaxValue(MAR_SoundManager::MaxVolume);
  slider->SetWholeNumbers(true);
  // Set without notification because nothing is connected yet; Init applies this level to the
  // sound manager.
  slider->SetValueWithoutNotify(MAR_UISettings::DefaultVolume);
  return slider;
}
}  // namespace

// Returns the screen inactive and unconnected; the caller still has to run Init before the
// controls respond.
MAR_UISettings* MAR_UISettings::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  // The whole screen behind the panel is its close area.
  engine::GameObject* root = kit::Fill("MAR_UISettings", parent);
  kit::Panel(root, engine::Color{0, 0, 0, 0.35f}, true);
  auto* area = root->AddComponent<engine::ui::Button>();
  // No transition, so pressing the dimmed area does not change its look like a normal button.
  area->transition = engine::ui::Selectable::Transition::None;
  auto* settings = root->AddComponent<MAR_UISettings>();

  engine::GameObject* panel = engine::GameObject::Create("Main", root);
  // Anchored to the middle of the right edge and placed at HiddenX, where the first Show begins
  // its slide.
  kit::Place(panel, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {HiddenX, 0}, {480, 420});
  kit::Panel(panel, engine::Color{0.16f, 0.18f, 0.30f, 0.97f}, true);
  // The panel swallows its own touches, so only the area around it closes.
  panel->AddComponent<engine::ui::Button>()->transition = engine::ui::Selectable::Transition::None;
  // Show and Hide move only this panel, while the dimmed background stays in place.
  settings->main = panel;
  settings->bgmLabel =
      kit::LabelAt(panel, "BGMLabel", "", 32, theme.onAccent, {-20, 130}, {380, 50});
  settings->bgmSlider = VolumeSlider(panel, "BGMSlider", 75);
  settings->seLabel = kit::LabelAt(panel, "SELabel", "", 32, theme.onAccent, {-20, 0}, {380, 50});
  settings->seSlider = VolumeSlider(panel, "SESlider", -55);
  settings->closeButton = MAR_UIButton::Build(
      panel, "CloseButton", "×", engine::Color{0.85f, 0.3f, 0.3f, 1}, {-20, -150}, {200, 72}, 40);
  // Built as a child of the panel, so it travels along with the panel's slide in addition to its
  // own.
  settings->uiDebugTool = MAR_UIDebugTool::Build(panel);
  // Starts fully transparent as well as inactive, so nothing is visible before Show.
  settings->canvasGroup()->alpha = 0;
  root->SetActive(false);
  return settings;
}

}  // namespace martial
