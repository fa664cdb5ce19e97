#include "devtools/tools/DebugMenuTemplates.h"

#include <memory>
#include <string>

#include "devtools/tools/DevUi.h"
#include "devtools/tools/FpsText.h"
#include "devtools/tools/VersionText.h"
#include "devtools/tools/console/LogConsole.h"
#include "devtools/tools/tapper/DefaultDebugTapper.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frame/scenes/Template.h"
#include "frame/debug/DebugItemButton.h"
#include "frame/debug/DebugItemToggle.h"
#include "frame/debug/DebugMenu.h"

using engine::Color;
using engine::GameObject;

namespace devtools {
namespace {

constexpr float kItemHeight = 96;
// Above every game canvas.
constexpr int kMenuSortingOrder = 30000;

GameObject* BuildButtonItem(GameObject* parent) {
  GameObject* go = GameObject::Create("DebugButton", parent);
  ui::Place(go, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kItemHeight});
  auto* image = ui::Panel(go, Color::FromRGBA8(60, 70, 90));
  auto* button = go->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  ui::Label(go, "", 32, Color::White());
  go->AddComponent<DebugItemButton>();
  return go;
}

GameObject* BuildToggleItem(GameObject* parent) {
  GameObject* go = GameObject::Create("DebugToggle", parent);
  ui::Place(go, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kItemHeight});
  auto* image = ui::Panel(go, Color::FromRGBA8(60, 70, 90));
  GameObject* box = GameObject::Create("Background", go);
  ui::Place(box, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {56, 56});
  ui::Panel(box, Color::White());
  GameObject* check = GameObject::Create("Checkmark", box);
  ui::Stretch(check, 10);
  auto* mark = ui::Panel(check, Color::FromRGBA8(42, 157, 143));
  GameObject* labelRoot = GameObject::Create("Label", go);
  ui::Place(labelRoot, {0, 0}, {1, 1}, {0.5f, 0.5f}, {44, 0}, {-88, 0});
  ui::Label(labelRoot, "", 28, Color::White());
  auto* toggle = go->AddComponent<engine::ui::Toggle>();
  toggle->targetGraphic = image;
  toggle->graphic = mark;
  toggle->SetIsOnWithoutNotify(false);
  go->AddComponent<DebugItemToggle>();
  return go;
}

// The menu's own object holds the menu, its canvas and the tapper side by side: hiding the menu
// disables its canvas, while the tapper's marks, on a canvas of their own, stay drawn.
GameObject* BuildMenu(GameObject* parent, bool withTools) {
  GameObject* top = GameObject::Create("Debug", parent);
  auto* menu = top->AddComponent<DebugMenu>();
  // The tapper's rays pass through everything named so.
  GameObject* go =
      ui::MakeCanvas(top, Tovik::DefaultDebugTapper::kPassThroughName, kMenuSortingOrder);
  if (withTools) {
    GameObject* tapper = GameObject::Create("DebugTapper", top);
    menu->_debugTapper = tapper->AddComponent<Tovik::DefaultDebugTapper>();
    menu->_consolePrefab = std::make_shared<Template>(kDebugConsoleTemplate, kDebugConsoleTemplate);
  }
  menu->_buttonPrefab = std::make_shared<Template>(std::string(kDebugButtonTemplate),
                                                   std::string(kDebugButtonTemplate));
  menu->_togglePrefab = std::make_shared<Template>(std::string(kDebugToggleTemplate),
                                                   std::string(kDebugToggleTemplate));

  // The open button and the frame-rate and version labels, small and low in the bottom-left
  // corner: the top holds the games' seats and icon bars, the bottom their buttons above it.
  auto* open = ui::MakeButton(go, "OpenButton", "DEBUG", Color(0.85f, 0.2f, 0.25f, 0.8f));
  ui::Place(open->gameObject(), {0, 0}, {0, 0}, {0, 0}, {4, 4}, {112, 40});
  open->GetComponentInChildren<engine::ui::Text>(true)->SetFontSize(22);
  open->onClick
      .Connect([menu = engine::Ref<DebugMenu>(menu)] {
        if (auto* m = menu.Get()) m->OnClickOpenMenu();
      })
      .Release();
  // The labels sit on a dark plate: white text alone vanishes on the games' light backgrounds.
  GameObject* plate = GameObject::Create("LabelPlate", go);
  ui::Place(plate, {0, 0}, {0, 0}, {0, 0}, {120, 4}, {266, 40});
  ui::Panel(plate, Color(0.05f, 0.05f, 0.1f, 0.6f));
  GameObject* fps = GameObject::Create("FpsText", go);
  // Wide enough for "FPS:29.97"; one line whatever the figure.
  ui::Place(fps, {0, 0}, {0, 0}, {0, 0}, {128, 4}, {130, 40});
  auto* fpsLabel = ui::Label(fps, "", 22, Color(1, 1, 1, 0.9f));
  fpsLabel->SetHorizontalAlignment(engine::text::HAlign::Left);
  fpsLabel->SetEnableWordWrapping(false);
  fpsLabel->gameObject()->AddComponent<FpsText>();
  GameObject* version = GameObject::Create("VersionText", go);
  ui::Place(version, {0, 0}, {0, 0}, {0, 0}, {262, 4}, {120, 40});
  auto* versionLabel = ui::Label(version, "", 22, Color(1, 1, 1, 0.9f));
  versionLabel->SetHorizontalAlignment(engine::text::HAlign::Left);
  versionLabel->gameObject()->AddComponent<VersionText>();

  // The panel: a column of items above the open button.
  GameObject* root = GameObject::Create("Root", go);
  ui::Place(root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 50}, {-48, -148});
  ui::Panel(root, Color(0.05f, 0.05f, 0.1f, 0.85f));
  GameObject* items = GameObject::Create("Items", root);
  ui::Stretch(items, 16);
  auto* column = items->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->spacing = 8;
  column->childControlHeight = false;
  column->childForceExpandHeight = false;
  menu->_root = root;
  menu->_itemRoot = items;
  return top;
}

}  // namespace

void RegisterDebugMenuTemplates() {
  RegisterLogConsoleTemplate();
  TemplateRegistry::Register(std::string(kDebugTemplate),
                             [](GameObject* parent) { return BuildMenu(parent, true); });
  TemplateRegistry::Register(std::string(kDebugWithoutTapperTemplate),
                             [](GameObject* parent) { return BuildMenu(parent, false); });
  TemplateRegistry::Register(std::string(kDebugButtonTemplate), BuildButtonItem);
  TemplateRegistry::Register(std::string(kDebugToggleTemplate), BuildToggleItem);
}

}  // namespace devtools
