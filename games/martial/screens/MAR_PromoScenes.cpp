/*
 * Builds four promo scenes in code and registers one builder for each scene name. BuildStage comes
 * first and sets up the managers, the canvas and the UI controller; then the PV builder chosen by
 * the template number adds its screen and fills in the references its component holds. The order
 * matters, because the figures are made by the UI controller, which is looked up through the
 * parent chain.
 */
#include "games/martial/screens/MAR_PromoScenes.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/screens/MAR_ScreenArt.h"
#include "games/martial/screens/MAR_ScreenTemplates.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UILogo.h"
#include "games/martial/screens/MAR_UIMotion.h"
#include "games/martial/screens/MAR_UIPV1.h"
#include "games/martial/screens/MAR_UIPV2.h"
#include "games/martial/screens/MAR_UIPV3.h"
#include "games/martial/screens/MAR_UIPV4.h"
#include "games/martial/screens/MAR_UIPuppet.h"
#include "games/martial/sound/MAR_SoundManager.h"
#include "games/martial/world/MAR_GameController.h"
#include "ui/kit/UiKit.h"
#include "ui/text/KitManagers.h"
#include "ui/text/TranslationManager.h"

namespace martial {

namespace {
using engine::ui::RectTransform;
namespace kit = common::kit;

// Asks the nearest UI controller for a figure and places it. Without a controller the result is
// null, and the callers store that null too, so their lists keep their length but an entry must be
// tested before use.
MAR_UIPuppet* Figure(engine::GameObject* parent, engine::Vec2 pos) {
  // While a scene is being built its components have not woken yet, so the singleton is not
  // set: the stage's own controller is the parent's.
  MAR_UIController* ui = parent->GetComponentInParent<MAR_UIController>();
  // The singleton is the fallback for a parent that has no controller above it.
  if (!ui) ui = MAR_UIController::Instance();
  MAR_UIPuppet* figure = ui ? ui->InstantiatePuppet(parent) : nullptr;
  if (figure) figure->SetAnchoredPosition(pos);
  return figure;
}

// The number is a template argument so that each scene gets a plain function of its own to
// register; if constexpr keeps just the branch that matches N.
template <int N>
void BuildScene(engine::Scene& scene) {
  engine::GameObject* screens = MAR_PromoScenes::BuildStage(scene, "MAR_PromoScene");
  if constexpr (N == 1) MAR_PromoScenes::BuildPV1(screens);
  if constexpr (N == 2) MAR_PromoScenes::BuildPV2(screens);
  if constexpr (N == 3) MAR_PromoScenes::BuildPV3(screens);
  if constexpr (N == 4) MAR_PromoScenes::BuildPV4(screens);
}
}  // namespace

// Names and builders are paired by position: kSceneNames[0] opens PV 1, so reordering that array
// would swap the scenes.
void MAR_PromoScenes::Register() {
  engine::SceneRegistry::Register(std::string(kSceneNames[0]), BuildScene<1>);
  engine::SceneRegistry::Register(std::string(kSceneNames[1]), BuildScene<2>);
  engine::SceneRegistry::Register(std::string(kSceneNames[2]), BuildScene<3>);
  engine::SceneRegistry::Register(std::string(kSceneNames[3]), BuildScene<4>);
}

engine::GameObject* MAR_PromoScenes::BuildStage(engine::Scene& scene, const char* name) {
  RegisterScreenTemplates();
  engine::GameObject* root = engine::GameObject::Create(name, scene);
  // A scene opened on its own has no resident text managers.
  if (!common::TranslationManager::Instance())
    common::AddTextManagers(engine::GameObject::Create("Managers", root));
  // A manager that already exists is kept. Otherwise a plain component is added, without the
  // wiring that MAR_WorldAssets does for its own assets.
  if (!MAR_SoundManager::Instance())
    engine::GameObject::Create("MAR_SoundManager", root)->AddComponent<MAR_SoundManager>();
  if (!MAR_GameController::Instance())
    engine::GameObject::Create("MAR_GameController", root)->AddComponent<MAR_GameController>();
  engine::GameObject* canvas = MAR_UIController::Build(root);
  auto* ui = canvas->GetComponent<MAR_UIController>();
  canvas->AddComponent<MAR_Util>();
  canvas->AddComponent<MAR_DummyPlayerManager>();
  // The manager is looked up at each call, so the callback holds no pointer that could go stale,
  // and the sound is skipped when there is none.
  ui->playSE = [](const std::string& se) {
    if (MAR_SoundManager* sound = MAR_SoundManager::Instance()) sound->PlaySE(se);
  };
  // Init and the background come last, once the sound callback and the helper components are in
  // place.
  ui->Init();
  ui->ShowBackground(0, nullptr, 0);
  // The PV builders hang their screens under this node rather than directly under the canvas.
  return ui->screens.Get();
}

MAR_UIPV1* MAR_PromoScenes::BuildPV1(engine::GameObject* parent) {
  engine::GameObject* root = kit::Fill("MAR_UIPV1", parent);
  auto* pv = root->AddComponent<MAR_UIPV1>();
  // A node of zero size serves as a pivot: moving or scaling logoBox carries the logo with it.
  engine::GameObject* box = kit::Node(root, "LogoBox", {0, 0}, {0, 0});
  pv->logoBox = RectTransform::Of(box);
  pv->uiLogo = MAR_UILogo::Build(box, {0, 0});
  // The figures start at one spot and are hidden right away; the loop tests each one because
  // Figure may return null.
  for (int i = 0; i < 4; ++i) pv->uiPuppetList.push_back(Figure(root, {0, 0}));
  for (auto& figure : pv->uiPuppetList)
    if (figure) figure->gameObject()->SetActive(false);
  return pv;
}

MAR_UIPV2* MAR_PromoScenes::BuildPV2(engine::GameObject* parent) {
  engine::GameObject* root = kit::Fill("MAR_UIPV2", parent);
  auto* pv = root->AddComponent<MAR_UIPV2>();
  engine::GameObject* back = kit::Fill("Back", root);
  kit::Panel(back, {0.13f, 0.15f, 0.30f, 1});
  engine::GameObject* pattern = kit::Fill("BackgroundPattern", back);
  auto* patternRect = RectTransform::Of(pattern);
  // Reaches 128 beyond the minimum corner, so the tiled image can shift that far towards the
  // maximum corner and still cover the back panel.
  patternRect->SetOffsetMin({-128, -128});
  patternRect->SetOffsetMax({0, 0});
  pv->backgroundPattern = kit::Panel(pattern, engine::Color::White());
  pv->backgroundPattern->SetType(engine::ui::Image::Type::Tiled);
  pv->backgroundPattern->SetSprite(MAR_ScreenArt::TeamPattern(1));
  engine::GameObject* label = kit::Node(root, "PvLabel", {0, 520}, {900, 300});
  pv->pvLabel = kit::Panel(label, engine::Color::White());
  pv->pvLabelSpriteList = {MAR_ScreenArt::Burst(16), MAR_ScreenArt::Star(), MAR_ScreenArt::Crown(),
                           MAR_ScreenArt::Disc()};
  // The label starts on entry 1, the star, so the list must keep at least two sprites.
  pv->pvLabel->SetSprite(pv->pvLabelSpriteList[1]);
  pv->labelColorList = {{1, 0.35f, 0.35f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.9f, 0.5f, 1},
                        {0.35f, 0.6f, 1, 1}};
  engine::GameObject* line = kit::Node(root, "Dancers", {0, -260}, {0, 0});
  // Scaling the parent enlarges figures and spacing alike: the column step of 120 below shows as
  // 240.
  SetScale(line, 2);
  for (int i = 0; i < 8; ++i) {
    // Two rows of four: i % 4 picks the column, centred by the 1.5, which gives x values of -180,
    // -60, 60 and 180. Figures 0 to 3 stand at 120 and 4 to 7 at -80.
    const float x = (static_cast<float>(i % 4) - 1.5f) * 120;
    const float y = i < 4 ? 120.0f : -80.0f;
    pv->uiPuppetList.push_back(Figure(line, {x, y}));
  }
  return pv;
}

MAR_UIPV3* MAR_PromoScenes::BuildPV3(engine::GameObject* parent) {
  engine::GameObject* root = kit::Fill("MAR_UIPV3", parent);
  auto* pv = root->AddComponent<MAR_UIPV3>();
  // The same zero-sized logo pivot as in BuildPV1, but no figures are made.
  engine::GameObject* box = kit::Node(root, "LogoBox", {0, 0}, {0, 0});
  pv->logoBox = RectTransform::Of(box);
  pv->uiLogo = MAR_UILogo::Build(box, {0, 0});
  return pv;
}

MAR_UIPV4* MAR_PromoScenes::BuildPV4(engine::GameObject* parent) {
  engine::GameObject* root = kit::Fill("MAR_UIPV4", parent);
  auto* pv = root->AddComponent<MAR_UIPV4>();
  engine::GameObject* logo = kit::Node(root, "KestronaLogo", {0, 450}, {420, 420});
  kit::Panel(logo, engine::Color::White())->SetSprite(MAR_ScreenArt::HostLogo());
  auto* name = kit::Label("Name", logo, {0, -270}, {700, 110}, "Kestrona", 88, engine::Color::White());
  name->SetBold(true);
  // The name label is a child of this node, so moving the logo takes the name along.
  pv->kestronaLogo = RectTransform::Of(logo);
  engine::GameObject* line = kit::Node(root, "Dancers", {0, -420}, {0, 0});
  // The four figures stand at -225, -75, 75 and 225 in the line's own units; the scale of 1.6
  // spreads the outer two to -360 and 360.
  SetScale(line, 1.6f);
  for (int i = 0; i < 4; ++i)
    pv->uiPuppetList.push_back(Figure(line, {(static_cast<float>(i) - 1.5f) * 150, 0}));
  return pv;
}

}  // namespace martial
