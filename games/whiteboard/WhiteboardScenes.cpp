/*
 * Builds the whiteboard scene in code and registers it, with the game-data manager's template,
 * under the names the engine looks up. The scene root carries the network and drawing components,
 * a board canvas and a separate state root. The loading and main states are registered under that
 * state root, and each one's first UI root receives its text or menus. One menu instance is shared
 * by the main state and the menu manager.
 */
#include "games/whiteboard/WhiteboardScenes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "games/whiteboard/WBDrawing.h"
#include "games/whiteboard/WBDrawingManager.h"
#include "games/whiteboard/WBGameDataManager.h"
#include "games/whiteboard/WBGameStateMain.h"
#include "games/whiteboard/WBGameStateTitleLoading.h"
#include "games/whiteboard/WBLeanPinchScale.h"
#include "games/whiteboard/WBMainScene.h"
#include "games/whiteboard/WBReceiverHandler.h"
#include "games/whiteboard/WBSender.h"
#include "games/whiteboard/WBText.h"
#include "games/whiteboard/menu/WBMenuBuilder.h"
#include "games/whiteboard/menu/WBMenuManager.h"
#include "ui/widgets/ShapeUi.h"

namespace whiteboard {

namespace {

namespace shapes = common::shapes;

// The board fills the reference screen's height at its own aspect.
constexpr float kBoardHeight = 1920;
// The float height comes first, so the whole expression is evaluated in floating point and the
// resolution ratio is not truncated.
constexpr float kBoardWidth =
    kBoardHeight * Constants::DRAWING_RESOLUTION_WIDTH / Constants::DRAWING_RESOLUTION_HEIGHT;

WBDrawing* BuildBoard(engine::GameObject* root) {
  engine::GameObject* canvas = shapes::MakeCanvas(root, "BoardCanvas", 0);
  engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", canvas);
  shapes::Stretch(backdrop);
  shapes::Panel(backdrop, engine::Color::FromRGBA8(0xc9, 0xcd, 0xd6), false);
  engine::GameObject* board = engine::GameObject::Create("Board", canvas);
  // Anchors and pivot at the middle keep the board centred, whatever size the canvas takes.
  shapes::Place(board, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                {kBoardWidth, kBoardHeight});
  // The pen reads the board itself; only the menus count as UI over it.
  board->AddComponent<engine::ui::RawImage>()->raycastTarget = false;
  board->AddComponent<WBLeanPinchScale>();
  return board->AddComponent<WBDrawing>();
}

void BuildLoadingText(engine::GameObject* ui) {
  engine::GameObject* go = engine::GameObject::Create("LoadingText", ui);
  // The anchors span the full width, so a width of 0 adds nothing to it; the label is a band 120
  // high at mid-height.
  shapes::Place(go, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 120});
  shapes::Label(go, WBText("whiteboard_loading", "Loading the board..."), 48,
                engine::Color::FromRGBA8(0x2b, 0x33, 0x45), 0);
}

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("WhiteboardScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  root->AddComponent<WBReceiverHandler>();
  root->AddComponent<WBSender>();
  auto* drawing = root->AddComponent<WBDrawingManager>();
  // The board has to exist first: the manager is handed the drawing component that sits on it.
  drawing->SetBoard(BuildBoard(root));
  root->AddComponent<WBMainScene>()->SetStateRoot(stateRoot);
  auto* loading =
      WBMainScene::RegisterState<WBGameStateTitleLoading>(stateRoot, "WBGameStateTitleLoading");
  // front() needs the freshly registered state to have at least one UI root already; the same
  // holds for the main state below.
  BuildLoadingText(loading->UIRoots().front());
  auto* main = WBMainScene::RegisterState<WBGameStateMain>(stateRoot, "WBGameStateMain");
  WBMenu* menu = BuildMenu(main->UIRoots().front());
  main->SetMenu(menu);
  // Set here, before the manager's Start reads it. The main state holds the same menu, so
  // whichever listeners it has installed by then are kept.
  root->AddComponent<WBMenuManager>()->SetMenu(menu);
}

engine::GameObject* BuildGameDataManager(engine::GameObject* parent) {
  auto* go = engine::GameObject::Create("WBGameDataManager", parent);
  go->AddComponent<WBGameDataManager>();
  return go;
}

}  // namespace

void RegisterScenes() {
  engine::SceneRegistry::Register("WhiteboardScene", BuildScene);
  TemplateRegistry::Register(WBGameDataManager::TemplateName, BuildGameDataManager);
}

}  // namespace whiteboard
