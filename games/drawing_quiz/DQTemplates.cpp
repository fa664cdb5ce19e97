/*
 * Ties template names to the functions that build the drawing quiz's objects, so other code can
 * create them by name through TemplateRegistry. Most builders are the views' own; the data manager
 * and the drawing planes have local ones, and the preview has a small adapter. RegisterTemplates
 * must run before a name is looked up: without its template, DQMainScene::Start logs an error and
 * goes on with no data manager.
 */
#include "games/drawing_quiz/DQTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RawImage.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/scenes/Template.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/draw/DQDrawing.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/views/DQAnswerCellView.h"
#include "games/drawing_quiz/views/DQAnswerInputView.h"
#include "games/drawing_quiz/views/DQAnswerResultView.h"
#include "games/drawing_quiz/views/DQCompareAnswersView.h"
#include "games/drawing_quiz/views/DQDrawingPictureInfoView.h"
#include "games/drawing_quiz/views/DQDrawingView.h"
#include "games/drawing_quiz/views/DQGameStartView.h"
#include "games/drawing_quiz/views/DQHowToPlayView.h"
#include "games/drawing_quiz/views/DQPlayerIcon.h"
#include "games/drawing_quiz/views/DQQuestionView.h"
#include "games/drawing_quiz/views/DQResultView.h"
#include "games/drawing_quiz/views/DQRuleSettingView.h"
#include "games/drawing_quiz/views/DQThemeSelectView.h"
#include "games/drawing_quiz/views/DQTimer.h"
#include "games/drawing_quiz/views/DQTitleLoadingView.h"
#include "ui/kit/UiKit.h"
#include "ui/share/PreviewImageManager.h"

namespace drawing_quiz {

namespace {

// Side of a plane on the reference screen.
constexpr float kPlaneSide = 960;

// Three canvas planes, in the order own, question, off-screen, on a canvas of their own under
// the screens' views. The screens place and show them.
engine::GameObject* BuildDrawingPlanes(engine::GameObject* parent) {
  engine::GameObject* root =
      MakeStateCanvas(parent, 5, std::string(DQDrawingManager::PlanesTemplate));
  // The planes are built alike, each 960 by 960 and centred on the root, with an image and a
  // drawing component. Only the name and the place among the root's children tell them apart, so
  // changing this list changes which child is which.
  for (const char* name : {"MyDrawing", "QuestionDrawing", "ForTextureDrawing"}) {
    auto* plane =
        common::kit::Rect(name, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPlaneSide, kPlaneSide});
    // The pen reads the plane itself, never through the UI's ray casts.
    plane->AddComponent<engine::ui::RawImage>()->raycastTarget = false;
    plane->AddComponent<DQDrawing>();
  }
  return root;
}

// DQMainScene::Start calls this with a null parent and then moves the object to the manager scene,
// so the manager does not stay among the quiz scene's own objects. Its Instance check there keeps
// a second one from being built.
engine::GameObject* BuildGameDataManager(engine::GameObject* parent) {
  auto* go = engine::GameObject::Create("DQGameDataManager", parent);
  go->AddComponent<DQGameDataManager>();
  return go;
}

}  // namespace

// Only names and functions are handed over here; an object is built when someone finds a builder
// by name and calls it. The order of the lines therefore carries no meaning, but a new template
// needs a line of its own before it can be found.
void RegisterTemplates() {
  // The names held as string views are turned into strings explicitly, because a string_view does
  // not convert to std::string by itself.
  TemplateRegistry::Register(std::string(GameDataManagerTemplate), BuildGameDataManager);
  TemplateRegistry::Register(std::string(DQDrawingManager::PlanesTemplate), BuildDrawingPlanes);
  TemplateRegistry::Register(DQTitleLoadingView::TemplateName, &DQTitleLoadingView::Build);
  TemplateRegistry::Register(DQRuleSettingView::TemplateName, &DQRuleSettingView::Build);
  TemplateRegistry::Register(DQHowToPlayView::TemplateName, &DQHowToPlayView::Build);
  TemplateRegistry::Register(DQStartQuizView::TemplateName, &DQStartQuizView::Build);
  TemplateRegistry::Register(DQTimer::TemplateName, &DQTimer::Build);
  TemplateRegistry::Register(DQThemeSelectView::TemplateName, &DQThemeSelectView::Build);
  TemplateRegistry::Register(DQDrawingView::TemplateName, &DQDrawingView::Build);
  TemplateRegistry::Register(DQGameStartView::TemplateName, &DQGameStartView::Build);
  TemplateRegistry::Register(DQQuestionView::TemplateName, &DQQuestionView::Build);
  TemplateRegistry::Register(DQDrawingPictureInfoView::TemplateName,
                             &DQDrawingPictureInfoView::Build);
  TemplateRegistry::Register(DQQuestionerView::TemplateName, &DQQuestionerView::Build);
  TemplateRegistry::Register(DQAnswerInputView::TemplateName, &DQAnswerInputView::Build);
  TemplateRegistry::Register(DQAnswerReultView::TemplateName, &DQAnswerReultView::Build);
  TemplateRegistry::Register(DQCompareAnswersView::TemplateName, &DQCompareAnswersView::Build);
  TemplateRegistry::Register(DQResultView::TemplateName, &DQResultView::Build);
  // Create returns the component while a builder must return the game object, so the lambda
  // converts one into the other. It dereferences the result at once and so relies on Create
  // returning an object.
  TemplateRegistry::Register(std::string(PreviewImageManagerTemplate), [](engine::GameObject* p) {
    return common::PreviewImageManager::Create(p)->gameObject();
  });
  TemplateRegistry::Register(DQPlayerIcon::TemplateName, &DQPlayerIcon::Build);
}

}  // namespace drawing_quiz
