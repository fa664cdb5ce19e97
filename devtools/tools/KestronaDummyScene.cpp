/*
 * Builds the harness scene in code. Register ties the scene's name to Build and the two template
 * names to the row builders, so it has to run before the scene or a row is asked for by name.
 * Build creates the root, the state object and its canvas, and stores each widget the state needs
 * in the state's public references. When the root starts, it asks the state manager for
 * KestronaDummyStateMain, which later makes its list rows through the two templates.
 */
#include "devtools/tools/KestronaDummyScene.h"

#include <memory>
#include <string>

#include "devtools/tools/DevUi.h"
#include "devtools/tools/KestronaDummyAppItem.h"
#include "devtools/tools/KestronaDummyAutoStart.h"
#include "devtools/tools/KestronaDummyRoomItem.h"
#include "devtools/tools/KestronaDummyStateMain.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frame/states/StateManager.h"
#include "frame/scenes/Template.h"

using engine::Color;
using engine::GameObject;
namespace dui = devtools::ui;

namespace {

constexpr float kItemHeight = 110;

// The anchors span the top edge of the parent, so a row takes its width from the parent and its
// height from kItemHeight. The label starts empty; the text is set per item after instantiation.
GameObject* ListItem(GameObject* parent, const std::string& name, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  dui::Place(go, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kItemHeight});
  auto* image = dui::Panel(go, color);
  auto* button = go->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  dui::Label(go, "", 40, Color::FromRGBA8(30, 30, 50));
  return go;
}

GameObject* BuildAppItem(GameObject* parent) {
  GameObject* go = ListItem(parent, "AppItem", Color::White());
  go->AddComponent<KestronaDummyAppItem>();
  return go;
}

GameObject* BuildRoomItem(GameObject* parent) {
  GameObject* go = ListItem(parent, "RoomItem", Color::FromRGBA8(220, 235, 255));
  go->AddComponent<KestronaDummyRoomItem>();
  return go;
}

// A titled, clipped column of items; returns the column that items go under.
GameObject* List(GameObject* parent, const std::string& name, const std::string& title, float top,
                 float height, engine::ui::ScrollRect** scrollOut) {
  GameObject* frame = GameObject::Create(name, parent);
  // `top` counts downwards from the parent's top edge, hence the minus sign. The width of -80 is
  // relative to the parent and leaves 40 units free on each side.
  dui::Place(frame, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-80, height});
  dui::Panel(frame, Color(1, 1, 1, 0.08f));
  GameObject* heading = GameObject::Create("Heading", frame);
  dui::Place(heading, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 70});
  dui::Label(heading, title, 36, Color(1, 1, 1, 0.85f));
  GameObject* viewport = GameObject::Create("Viewport", frame);
  // The viewport starts below the 70-unit heading and is 82 units shorter than the frame. For a
  // frame of 760 it is 678 high and ends 12 units above the frame's bottom edge.
  dui::Place(viewport, {0, 0}, {1, 1}, {0.5f, 1}, {0, -70}, {-24, -82});
  viewport->AddComponent<engine::ui::RectMask2D>();
  dui::Panel(viewport, Color(0, 0, 0, 0.01f));  // takes drags between items
  GameObject* content = GameObject::Create("Content", viewport);
  auto* contentRect = dui::Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* column = content->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->spacing = 10;
  // The column leaves the heights alone, so rows keep kItemHeight, and the fitter grows the
  // content to their sum. Three rows with two gaps of 10 make 350 units; the list has something to
  // scroll once this exceeds the viewport.
  column->childControlHeight = false;
  column->childForceExpandHeight = false;
  auto* fitter = content->AddComponent<engine::ui::ContentSizeFitter>();
  fitter->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = frame->AddComponent<engine::ui::ScrollRect>();
  scroll->content = contentRect;
  scroll->viewport = engine::ui::RectTransform::Ensure(viewport);
  scroll->horizontal = false;
  scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
  if (scrollOut) *scrollOut = scroll;
  return content;
}

}  // namespace

void KestronaDummyScene::Start() {
  initState(false);
  if (auto* states = StateManager::Instance())
    states->ChangeState<KestronaDummyStateMain>(FadeManager::FadeColorType::None,
                                                FadeManager::FadeColorType::None, true, 0);
}

void KestronaDummyScene::Build(engine::Scene& scene) {
  GameObject* root = GameObject::Create(std::string(kSceneName), scene);
  GameObject* stateRoot = GameObject::Create("StateRoot", root);
  root->AddComponent<KestronaDummyScene>()->SetStateRoot(stateRoot);

  GameObject* stateObject = GameObject::Create("KestronaDummyStateMain", stateRoot);
  auto* state = stateObject->AddComponent<KestronaDummyStateMain>();
  stateObject->AddComponent<KestronaDummyAutoStart>();
  GameObject* canvas = dui::MakeCanvas(stateObject, "Canvas", 0);
  // The canvas is handed over as the state's UI root before its widgets exist; they are added
  // beneath it afterwards.
  state->SetUIRoots({canvas});
  GameObject* back = GameObject::Create("Background", canvas);
  dui::Stretch(back);
  dui::Panel(back, Color::FromRGBA8(28, 34, 58));

  GameObject* header = GameObject::Create("Header", canvas);
  dui::Place(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 240});
  dui::Panel(header, Color::FromRGBA8(230, 57, 70));
  GameObject* title = GameObject::Create("Title", header);
  dui::Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 120});
  state->_titleText = dui::Label(title, "", 64, Color::White());
  GameObject* user = GameObject::Create("UserName", header);
  dui::Place(user, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 80});
  state->_userNameText = dui::Label(user, "", 40, Color(1, 1, 1, 0.9f));

  engine::ui::ScrollRect* appScroll = nullptr;
  // The vertical positions are fixed by hand: the header ends at 240, this list runs from 280 to
  // 1040, and the room list starts at 1070. Changing one height means moving whatever lies below
  // it.
  state->_appContentRoot = List(canvas, "AppList", "ミニゲーム", 280, 760, &appScroll);
  state->_appScrollBar = appScroll;
  state->_roomContentRoot = List(canvas, "RoomList", "トークルーム", 1070, 520, nullptr);
  // These names must match the ones Register uses, since the name is the link to BuildAppItem and
  // BuildRoomItem.
  state->_appItemPrefab =
      std::make_shared<Template>(std::string(kAppItemTemplate), std::string(kAppItemTemplate));
  state->_roomItemPrefab =
      std::make_shared<Template>(std::string(kRoomItemTemplate), std::string(kRoomItemTemplate));

  GameObject* buttons = GameObject::Create("RoomButtons", canvas);
  dui::Place(buttons, {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {-80, 200});
  struct Spec {
    const char* name;
    const char* label;
    Color color;
    float x;
  };
  const Spec specs[] = {{"OwnerButton", "オーナーで開始", Color::FromRGBA8(42, 157, 143), 0},
                        {"OtherButton", "参加者で開始", Color::FromRGBA8(69, 123, 157), 1},
                        {"LeaveButton", "ルームを抜ける", Color::FromRGBA8(120, 120, 130), 2}};
  // The click handlers hold this reference rather than the raw pointer, so a click after the state
  // is gone does nothing.
  engine::Ref<KestronaDummyStateMain> self(state);
  for (const auto& spec : specs) {
    auto* button = dui::MakeButton(buttons, spec.name, spec.label, spec.color);
    float third = 1.0f / 3;
    // Each button covers one third of the row: x = 1 gives anchors from 1/3 to 2/3. The width of
    // -20 trims 10 units per side, which leaves 20 between neighbours.
    dui::Place(button->gameObject(), {spec.x * third, 0}, {(spec.x + 1) * third, 1}, {0.5f, 0.5f},
               {0, 0}, {-20, 0});
    // Copied into a std::string so that the comparisons in the handler compare characters, not
    // pointers.
    std::string name = spec.name;
    button->onClick
        .Connect([self, name] {
          auto* s = self.Get();
          if (!s) return;
          if (name == "OwnerButton") s->OnClickOwner();
          if (name == "OtherButton") s->OnClickOther();
          if (name == "LeaveButton") s->OnClickLeaveRoom();
        })
        .Release();
  }
  // The state's OnEnable hides this object, and joining a room shows it again.
  state->_buttonRootObject = buttons;
}

void KestronaDummyScene::Register() {
  engine::SceneRegistry::Register(std::string(kSceneName), Build);
  TemplateRegistry::Register(std::string(kAppItemTemplate), BuildAppItem);
  TemplateRegistry::Register(std::string(kRoomItemTemplate), BuildRoomItem);
}
