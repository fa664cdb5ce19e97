#include "games/drawing_quiz/DQTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RawImage.h"
#include "frame/MySceneBase.h"
#include "frame/Template.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/draw/DQDrawing.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/views/DQTitleLoadingView.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

namespace {

// Side of a plane on the reference screen.
constexpr float kPlaneSide = 960;

// Three canvas planes, in the order own, question, off-screen, on a canvas of their own under
// the screens' views. The screens place and show them.
engine::GameObject* BuildDrawingPlanes(engine::GameObject* parent) {
  engine::GameObject* root =
      MakeStateCanvas(parent, 5, std::string(DQDrawingManager::PlanesTemplate));
  for (const char* name : {"MyDrawing", "QuestionDrawing", "ForTextureDrawing"}) {
    auto* plane =
        common::kit::Rect(name, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPlaneSide, kPlaneSide});
    // The pen reads the plane itself, never through the UI's ray casts.
    plane->AddComponent<engine::ui::RawImage>()->raycastTarget = false;
    plane->AddComponent<DQDrawing>();
  }
  return root;
}

engine::GameObject* BuildGameDataManager(engine::GameObject* parent) {
  auto* go = engine::GameObject::Create("DQGameDataManager", parent);
  go->AddComponent<DQGameDataManager>();
  return go;
}

}  // namespace

void RegisterTemplates() {
  TemplateRegistry::Register(std::string(GameDataManagerTemplate), BuildGameDataManager);
  TemplateRegistry::Register(std::string(DQDrawingManager::PlanesTemplate), BuildDrawingPlanes);
  TemplateRegistry::Register(DQTitleLoadingView::TemplateName, &DQTitleLoadingView::Build);
}

}  // namespace drawing_quiz
