/*
 * Builds the drawing quiz's scene and registers it together with the templates it uses. BuildScene
 * puts the message handler, sender, drawing manager and scene root on one object, and the states
 * on a separate child that is given to the scene root before any state is registered. The game
 * catalogue calls RegisterScenes, which only hands over the builder.
 */
#include "games/drawing_quiz/DrawingQuizScenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "games/drawing_quiz/DQMainScene.h"
#include "games/drawing_quiz/DQReceiverHandler.h"
#include "games/drawing_quiz/DQTemplates.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/draw/DQSender.h"
#include "games/drawing_quiz/flow/DQStateGameSync.h"
#include "games/drawing_quiz/flow/DQStateTitleLoading.h"
#include "games/drawing_quiz/flow/DQStates.h"
#include "ui/anim/UILoadingBar.h"
#include "ui/widgets/WidgetTemplates.h"

namespace drawing_quiz {

namespace {

void AddTitleLoading(engine::GameObject* stateRoot) {
  auto* state = DQMainScene::RegisterState<DQStateTitleLoading>(stateRoot, "DQStateTitleLoading");
  // The bar goes under the state's first UI root, so this state must be registered with a UI. It
  // sits 380 units below its anchor.
  engine::GameObject* ui = state->UIRoots().front();
  engine::GameObject* bar = common::WidgetTemplates::BuildUILoadingBar(ui);
  engine::ui::RectTransform::Of(bar)->SetAnchoredPosition({0, -380});
  state->SetLoadingBar(bar->GetComponent<UILoadingBar>());
}

void BuildScene(engine::Scene& scene) {
  auto* root = engine::GameObject::Create("DrawingQuizScene", scene);
  auto* stateRoot = engine::GameObject::Create("StateRoot", root);
  // The handler first: the drawing manager connects to it when it is enabled.
  root->AddComponent<DQReceiverHandler>();
  root->AddComponent<DQSender>();
  root->AddComponent<DQDrawingManager>();
  auto* sceneRoot = root->AddComponent<DQMainScene>();
  sceneRoot->SetStateRoot(stateRoot);
  AddTitleLoading(stateRoot);
  DQMainScene::RegisterState<DQStateGameSync>(stateRoot, "DQStateGameSync", NoStateUi);
  DQMainScene::RegisterState<DQStateRuleSetting>(stateRoot, "DQStateRuleSetting");
  DQMainScene::RegisterState<DQStateStartQuiz>(stateRoot, "DQStateStartQuiz");
  DQMainScene::RegisterState<DQStateThemeSelect>(stateRoot, "DQStateThemeSelect");
  DQMainScene::RegisterState<DQStateDrawing>(stateRoot, "DQStateDrawing");
  DQMainScene::RegisterState<DQStateGameStart>(stateRoot, "DQStateGameStart");
  // The answering and compare screens share their second root: the turn's picture stays on
  // screen from one into the other.
  engine::GameObject* pictureLayer = MakeStateCanvas(root, 9, "PictureInfoLayer");
  // Starts hidden, because neither of the two states that list it as a root has been entered yet.
  pictureLayer->SetActive(false);
  auto* main = DQMainScene::RegisterState<DQStateGameMain>(stateRoot, "DQStateGameMain");
  // SetUIRoots takes the whole list, so the state's own root is passed again, in first place, with
  // the shared layer after it.
  main->SetUIRoots({main->UIRoots().front(), pictureLayer});
  auto* compare =
      DQMainScene::RegisterState<DQStateCompareAnswers>(stateRoot, "DQStateCompareAnswers");
  compare->SetUIRoots({compare->UIRoots().front(), pictureLayer});
  DQMainScene::RegisterState<DQStateGameResult>(stateRoot, "DQStateGameResult");
}

}  // namespace

void RegisterScenes() {
  // The name must match the sceneName in the game's catalogue row, by which the scene is loaded.
  engine::SceneRegistry::Register("DrawingQuizScene", BuildScene);
  // Registered along with the scene, so the data manager's template is known by the time
  // DQMainScene::Start looks it up.
  RegisterTemplates();
}

}  // namespace drawing_quiz
