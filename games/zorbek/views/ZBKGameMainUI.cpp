/*
 * Builds the play overlay and redraws its texts and bars from a game record passed in, keeping no
 * copy of it. Build makes the hierarchy with the stab button hidden and inactive; Init then stores
 * the two callbacks and draws the first state, and UIUpdate is repeated for later records. Presses
 * and releases travel from the event trigger through OnDownStab and OnUpStab to those callbacks,
 * and the _active flag decides whether they pass. Showing the button and activating it are
 * separate steps, and a usable button needs both.
 */
#include "games/zorbek/views/ZBKGameMainUI.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/zorbek/data/ZBKMasterDataManager.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

using zorbek::Constants;

// The callbacks are stored before the first redraw. Calling this again replaces them, and an empty
// one just makes that gesture do nothing.
void ZBKGameMainUI::Init(const zorbek::ZBKGameData& gameData, std::function<void()> onDownStab,
                         std::function<void()> onUpStab) {
  _onDownStab = std::move(onDownStab);
  _onUpStab = std::move(onUpStab);
  UIUpdate(gameData);
}

void ZBKGameMainUI::UIUpdate(const zorbek::ZBKGameData& gameData) {
  const Constants::GameMode mode = gameData.GameMode();
  if (mode == Constants::GameMode::SelectMode) {
    auto* master = zorbek::ZBKMasterDataManager::Instance();
    // A missing master or an unknown theme ID gives a null theme, which clears the text so that an
    // earlier turn's theme does not stay on screen.
    const zorbek::ZBKThemeData* theme =
        master ? master->GetThemeData(gameData.SelectThemeID()) : nullptr;
    if (_themeText) _themeText->SetText(theme ? theme->Description() : std::string());
    ShowTheme();
  } else {
    HideTheme();
  }
  // Each bar is compared with the same mode, so at most one is on; a mode that matches none of the
  // three turns them all off.
  if (_normalModeTitleBar) _normalModeTitleBar->SetActive(mode == Constants::GameMode::NormalMode);
  if (_randomModeTitleBar) _randomModeTitleBar->SetActive(mode == Constants::GameMode::RandomMode);
  if (_selectModeTitleBar) _selectModeTitleBar->SetActive(mode == Constants::GameMode::SelectMode);
  using common::kit::Translate;
  if (_holesText)
    _holesText->SetText(
        Translate("pirate_gameNumberOfHoles", {std::to_string(gameData.NumberOfHoles())}));
  if (_lossesText)
    _lossesText->SetText(
        Translate("pirate_gameNumberOfLosses", {std::to_string(gameData.NumberOfLosses())}));
}

// The flag is tested here, not left to the button's interactable state, because the press comes
// from the separate event trigger.
void ZBKGameMainUI::OnDownStab() {
  if (_active && _onDownStab) _onDownStab();
}
// The same test applies to releases: if the button is deactivated while held, the later release is
// not passed on, so whoever deactivates it must finish or cancel the stab without waiting for
// onUpStab.
void ZBKGameMainUI::OnUpStab() {
  if (_active && _onUpStab) _onUpStab();
}

void ZBKGameMainUI::ShowStabButton() {
  if (_stabButton) _stabButton->gameObject()->SetActive(true);
}
void ZBKGameMainUI::HideStabButton() {
  if (_stabButton) _stabButton->gameObject()->SetActive(false);
}
// Sets the flag even when the button reference is empty, and does not make a hidden button
// visible; that is ShowStabButton's part.
void ZBKGameMainUI::ActivateStabButton() {
  _active = true;
  if (_stabButton) _stabButton->SetInteractable(true);
}
void ZBKGameMainUI::DeactivateStabButton() {
  _active = false;
  if (_stabButton) _stabButton->SetInteractable(false);
}
void ZBKGameMainUI::ShowTheme() {
  if (_themeObj) _themeObj->SetActive(true);
}
void ZBKGameMainUI::HideTheme() {
  if (_themeObj) _themeObj->SetActive(false);
}
bool ZBKGameMainUI::IsStabButtonShown() const {
  return _stabButton && _stabButton->gameObject()->ActiveSelf();
}
// Needs both states: after ActivateStabButton alone, with the button still hidden, this is false.
bool ZBKGameMainUI::IsStabButtonActive() const { return IsStabButtonShown() && _active; }

engine::GameObject* ZBKGameMainUI::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Fill(TemplateName, parent);
  auto* ui = root->AddComponent<ZBKGameMainUI>();
  // Title bars at the top, one per mode.
  struct Bar {
    const char* name;
    const char* key;
    engine::Color color;
    // A pointer to member lets the one loop below store each bar in its own field of the view.
    engine::Ref<engine::GameObject> ZBKGameMainUI::*field;
  };
  const Bar bars[] = {{"NormalModeTitleBar", "pirate_modeText_1", theme.accent,
                       &ZBKGameMainUI::_normalModeTitleBar},
                      {"RandomModeTitleBar", "pirate_modeText_2", theme.primary,
                       &ZBKGameMainUI::_randomModeTitleBar},
                      {"SelectModeTitleBar", "pirate_modeText_3", theme.success,
                       &ZBKGameMainUI::_selectModeTitleBar}};
  for (const Bar& b : bars) {
    auto* bar = Rect(b.name, root, {0, 1}, {1, 1}, {0, -70}, {0, 140});
    Picture(bar, b.color);
    Label("Title", bar, {0, 0}, {1000, 110}, Translate(b.key), 56, theme.onAccent);
    ui->*(b.field) = bar;
  }
  // The two 420-wide labels sit at -220 and 220, which leaves a gap of 20 between them inside the
  // 900-wide plate.
  auto* rules = Rect("Rules", root, {0.5f, 1}, {0.5f, 1}, {0, -190}, {900, 80});
  Picture(rules, theme.backdrop);
  ui->_holesText = Label("HolesText", rules, {-220, 0}, {420, 70}, "", 40, theme.onAccent);
  ui->_lossesText = Label("LossesText", rules, {220, 0}, {420, 70}, "", 40, theme.onAccent);
  auto* themeObj = Rect("Theme", root, {0.5f, 1}, {0.5f, 1}, {0, -300}, {960, 120});
  Picture(themeObj, theme.surface);
  ui->_themeText = Label("ThemeText", themeObj, {0, 0}, {920, 110}, "", 44, theme.ink);
  ui->_themeText->SetEnableWordWrapping(true);
  ui->_themeObj = themeObj;
  // The hold-to-stab button at the bottom.
  auto* button = MakeButton(root, "StabButton", Translate("pirate_stabButton"), theme.danger,
                            {0, -760}, {560, 200}, 64);
  auto* trigger = button->gameObject()->AddComponent<engine::ui::EventTrigger>();
  // The handlers hold a Ref and test it, so an event arriving after the view is destroyed is
  // ignored instead of reaching a dangling pointer.
  engine::Ref<ZBKGameMainUI> self(ui);
  ui->_connections.push_back(trigger->pointerDown.Connect([self](engine::ui::PointerEventData&) {
    if (self) self->OnDownStab();
  }));
  ui->_connections.push_back(trigger->pointerUp.Connect([self](engine::ui::PointerEventData&) {
    if (self) self->OnUpStab();
  }));
  ui->_stabButton = button;
  // Starts hidden; with _active also false, a new overlay accepts no stab until it has been both
  // shown and activated.
  button->gameObject()->SetActive(false);
  return root;
}
