/*
 * Builds the object tree of the share picture in code and registers that builder under the
 * template's name. The controller sits on the outer object; below it ShareRoot holds the camera
 * and a canvas drawn by that camera. The canvas children are created from back to front: solid
 * colour, back picture, logos, then the root for the shared object. ShareController later works
 * through the references filled in here.
 */
#include "ui/share/ShareComposition.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/scenes/Template.h"
#include "ui/share/ShareController.h"
#include "ui/widgets/WidgetBuild.h"

namespace common {

namespace {

// The colours of the logos drawn in code, and the warm default behind everything.
constexpr engine::Color kLogoJaColor = engine::Color::FromRGBA8(0xD9, 0x43, 0x4E);
constexpr engine::Color kLogoEnColor = engine::Color::FromRGBA8(0x2C, 0x5A, 0xA0);
constexpr engine::Color kRearmostColor = engine::Color::FromRGBA8(0xFF, 0xE9, 0xA8);

// Anchor and pivot are both at the top centre, so the offset is measured from the top edge: the
// band runs from 90 to 310 units below it, with 120 units free on each side of the 1080.
engine::GameObject* Logo(const char* name, engine::GameObject* parent, engine::Color color,
                         const char* text) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  auto* rt = engine::ui::RectTransform::Ensure(o);
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({ShareComposition::kLogoWidth, ShareComposition::kLogoHeight});
  rt->SetAnchoredPosition({0, -ShareComposition::kLogoTop});
  o->AddComponent<engine::ui::Image>()->SetColor(color);
  engine::GameObject* label = build::Stretch("Text", o);
  auto* t = label->AddComponent<engine::ui::Text>();
  t->SetFontSize(120);
  t->SetBold(true);
  t->SetColor(engine::Color::White());
  t->SetHorizontalAlignment(engine::text::HAlign::Center);
  t->SetVerticalAlignment(engine::text::VAlign::Middle);
  t->SetText(text);
  return o;
}

}  // namespace

ShareController* ShareController::Create(engine::GameObject* parent) {
  engine::GameObject* o = engine::GameObject::Create("ShareController", parent);
  auto* controller = o->AddComponent<ShareController>();

  // Kept apart from the controller's object, so that the composition can be switched off while the
  // controller stays active to take requests.
  engine::GameObject* root = engine::GameObject::Create("ShareRoot", o);
  controller->_shareRoot = root;
  engine::GameObject* camObj = engine::GameObject::Create("ShareCamera", root);
  auto* camera = camObj->AddComponent<engine::render::Camera>();
  camera->backgroundColor = engine::Color::Black();
  // Capture replaces this texture only when it is missing or smaller than the size asked for.
  camera->targetTexture = std::make_shared<engine::render::Texture>(kDefaultWidth, kDefaultHeight);
  controller->_shareCamera = camera;

  engine::GameObject* canvasObj = build::Stretch("ShareCanvas", root);
  auto* canvas = canvasObj->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  auto* scaler = canvasObj->AddComponent<engine::ui::CanvasScaler>();
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {ShareComposition::kReferenceWidth,
                                 ShareComposition::kReferenceHeight};
  // Matches the width alone: 1125 / 1080 gives a scale of about 1.042, and 2000 pixels of height
  // then come to 1920 units, the reference frame exactly.
  scaler->matchWidthOrHeight = 0;

  engine::GameObject* rearmost = build::Stretch("Rearmost", canvasObj);
  auto* rearmostImage = rearmost->AddComponent<engine::ui::Image>();
  rearmostImage->raycastTarget = false;
  // The layer components sit on the canvas object and not on their images, so switching off Back
  // below leaves its BackgroundBack active.
  auto* rearmostLayer = canvasObj->AddComponent<BackgroundRearmost>();
  rearmostLayer->SetRearmostImage(rearmostImage);
  rearmostLayer->SetColor(kRearmostColor);
  controller->_rearmost = rearmostLayer;

  engine::GameObject* back = build::Stretch("Back", canvasObj);
  auto* backImage = back->AddComponent<engine::ui::Image>();
  backImage->raycastTarget = false;
  auto* backLayer = canvasObj->AddComponent<BackgroundBack>();
  backLayer->SetBackgroundImage(backImage);
  back->SetActive(false);  // until a game gives it a picture
  controller->_back = backLayer;

  // Both logos are built; ShowLogo picks one by language at each capture.
  controller->_logoJa = Logo("LogoJa", canvasObj, kLogoJaColor, ShareComposition::kLogoTextJa);
  controller->_logoEn = Logo("LogoEn", canvasObj, kLogoEnColor, ShareComposition::kLogoTextEn);
  // Comes last among the canvas children, so the object that Capture parents here is drawn over
  // the backgrounds and the logos.
  controller->_shareUIRoot = build::Stretch("ShareUIRoot", canvasObj);

  // IsSharing also takes an active root as a running share, so leaving it on would make Share drop
  // its requests.
  root->SetActive(false);  // active only while a share runs
  return controller;
}

void ShareComposition::Register() {
  TemplateRegistry::Register("ShareController", [](engine::GameObject* parent) {
    return ShareController::Create(parent)->gameObject();
  });
}

}  // namespace common
