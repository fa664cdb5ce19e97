/*
 * Assembles the tank game's scene in code: world and cameras, the matching screen, the game
 * screen, and the fields that join widgets to their states and components. BuildScene is the
 * function given to the scene registry; it makes the world first, then the connect state and the
 * game state under one state root. Movement input goes through hold buttons, while firing, view
 * changes and the map use click handlers. The tile names used here have to match those in
 * RegisterTankTemplates.
 */
#include "games/tank_coop/TankCoopScenes.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene3d/Light.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/states/StateManager.h"
#include "games/tank_coop/Constants.h"
#include "games/tank_coop/TBCTemplates.h"
#include "games/tank_coop/field/TBCFieldManager.h"
#include "games/tank_coop/field/TBCTankManager.h"
#include "games/tank_coop/flow/PhotonLeaveRoomUI.h"
#include "games/tank_coop/flow/TBCHoldButton.h"
#include "games/tank_coop/flow/TBCMainScene.h"
#include "games/tank_coop/flow/TBCMapCamera.h"
#include "games/tank_coop/flow/TBCPhotonDummyUI.h"
#include "games/tank_coop/flow/TBCStateConnectServer.h"
#include "games/tank_coop/flow/TBCStateGameMain.h"
#include "games/tank_coop/map/TiledMapBuilder.h"
#include "games/tank_coop/tank/TBCControllPanel.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace tank_coop {
namespace {

namespace kit = common::kit;
using engine::GameObject;
using engine::Vec2;

constexpr int kMapPixels = 360;

void BuildWorld(GameObject* root) {
  auto* cameraObject = GameObject::Create("Main Camera", root);
  cameraObject->Tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<engine::render::Camera>();
  camera->orthographic = false;
  camera->fieldOfView = 60;
  camera->backgroundColor = engine::Color(0.55f, 0.72f, 0.9f, 1);
  // The own tank sits on its own layer in the first-person view, so the gunsight sees past it.
  camera->cullingMask = ~(1 << static_cast<int>(Constants::LayerId::MyTank));
  cameraObject->transform().SetPosition({9, 14, -22});
  cameraObject->transform().SetLocalEulerAngles({50, 0, 0});
  auto* light = GameObject::Create("Light", root);
  light->transform().SetLocalEulerAngles({50, -30, 0});
  light->AddComponent<engine::scene3d::Light>();

  auto* field = GameObject::Create("Field", root);
  auto* builder = field->AddComponent<common::TiledMapBuilder>();
  // Joins the tile ids of the map data to template names. The tile size set next is the same
  // GridSize from which Tile takes its side, so neighbouring tiles meet without a gap.
  builder->SetTemplates({{static_cast<int32_t>(Constants::TileId::Floor), "TBCFloorTile"},
                         {static_cast<int32_t>(Constants::TileId::Wall), "TBCWallTile"}});
  builder->SetTileSize(Constants::GridSize);
  field->AddComponent<TBCFieldManager>();
  field->AddComponent<TBCTankManager>();
}

TBCPhotonDummyUI* BuildMatchingPanel(GameObject* ui) {
  const common::Theme& theme = common::Theme::Current();
  auto* panel = kit::Node(ui, "TBCPhotonDummyUI", {0, 0}, {960, 1500});
  kit::Panel(panel, theme.surface);
  auto* dummy = panel->AddComponent<TBCPhotonDummyUI>();
  dummy->_statusText = kit::LabelAt(panel, "Status", "", 56, theme.ink, {0, 640}, {900, 90});
  dummy->_playerCountText =
      kit::LabelAt(panel, "PlayerCount", kit::Translate("tank_players", {"0"}), 44, theme.muted,
                   {0, 550}, {900, 70});
  // The layout buttons have a node of their own, handed to the dummy UI, so they can be switched
  // together without touching the status, the player count or the ready button.
  auto* buttons = kit::Node(panel, "MatchingButtons", {0, 80}, {900, 800});
  dummy->_matchingButtons = buttons;
  struct Row {
    const char* name;
    const char* key;
    TBCPhotonDummyUI::Layout layout;
  };
  const Row rows[] = {
      {"StartMatching1Team2Players", "tank_match_1team2players",
       TBCPhotonDummyUI::StartMatching1Team2Players},
      {"StartMatching1Teams2PlayersFriendMatch", "tank_match_2teams2players_friend",
       TBCPhotonDummyUI::StartMatching1Teams2PlayersFriendMatch},
      {"StartMatching2Teams2Players", "tank_match_2teams2players_versus",
       TBCPhotonDummyUI::StartMatching2Teams2Players},
      {"StartMatching2Teams1PlayerFriendMatch", "tank_match_2teams1player_friend",
       TBCPhotonDummyUI::StartMatching2Teams1PlayerFriendMatch},
  };
  // Four rows land at y 300, 100, -100 and -300, with 50 units between buttons of 150. A fifth at
  // -500 would lie below the 800 high node.
  float y = 300;
  for (const Row& r : rows) {
    auto* b = kit::MakeButton(buttons, r.name, kit::Translate(r.key), theme.accent, {0, y},
                              {820, 150}, 48);
    // No click handler is connected here; the pairs tell the dummy UI which layout each button
    // stands for.
    dummy->_matchingButtonLayouts.emplace_back(engine::Ref<engine::ui::Button>(b), r.layout);
    y -= 200;
  }
  dummy->_readyButton = kit::MakeButton(panel, "Ready", kit::Translate("tank_ready"), theme.success,
                                        {0, -560}, {600, 160}, 56);
  return dummy;
}

// With hold set, the button gets a TBCHoldButton that carries its type. Without it the type only
// picks the colour, and the caller has to connect a click itself.
engine::ui::Button* ControlButton(GameObject* group, const char* name, const std::string& label,
                                  Vec2 pos, ControllType type, bool hold) {
  const common::Theme& theme = common::Theme::Current();
  auto* b =
      kit::MakeButton(group, name, label, type == ControllType::Fire ? theme.danger : theme.primary,
                      pos, {200, 200}, 64);
  if (hold) b->gameObject()->AddComponent<TBCHoldButton>()->type = type;
  return b;
}

void BuildControls(GameObject* ui, TBCControllPanel* panel) {
  // Three groups: the driver's arrows, the gunner's turns and fire, both for one operator.
  GameObject* groups[3];
  const char* names[3] = {"TankButtons", "TurretButtons", "TankAndTurretButtons"};
  // The three groups take the same place on the screen, so they must not be visible together.
  for (int i = 0; i < 3; ++i) groups[i] = kit::Node(ui, names[i], {0, -700}, {1080, 500});
  // x moves the whole arrow pad. For the single operator it is -220, which puts the left arrow at
  // -440 and its edge at -540, exactly the border of the 1080 wide group, and leaves room for fire
  // at 380.
  auto arrows = [&](GameObject* g, float x) {
    ControlButton(g, "Forward", "▲", {x, 110}, ControllType::MoveForward, true);
    ControlButton(g, "Back", "▼", {x, -110}, ControllType::MoveBack, true);
    ControlButton(g, "Left", "◀", {x - 220, -110}, ControllType::TurnLeft, true);
    ControlButton(g, "Right", "▶", {x + 220, -110}, ControllType::TurnRight, true);
  };
  auto fire = [&](GameObject* g, float x) {
    auto* b =
        ControlButton(g, "Fire", kit::Translate("tank_fire"), {x, 0}, ControllType::Fire, false);
    auto click = b->onClick.Connect([panel] { panel->ClickFire(); });
    // Gives up the local handle, so the connection outlives this scope.
    click.Release();
  };
  arrows(groups[0], 0);
  // These carry the same types as the driver's arrows, so the type alone does not tell whether the
  // tank or the turret is to turn.
  ControlButton(groups[1], "Left", "◀", {-300, -60}, ControllType::TurnLeft, true);
  ControlButton(groups[1], "Right", "▶", {-80, -60}, ControllType::TurnRight, true);
  fire(groups[1], 300);
  arrows(groups[2], -220);
  fire(groups[2], 380);
  // The groups are handed over before Init, which starts the panel in tank mode.
  panel->SetGroups(groups[0], groups[1], groups[2]);
  panel->Init(TBCControllPanel::Mode::Tank);
}

TBCStateGameMain* BuildGameScreen(GameObject* stateRoot, GameObject* sceneRoot) {
  const common::Theme& theme = common::Theme::Current();
  auto* game = TBCMainScene::RegisterState<TBCStateGameMain>(stateRoot, "TBCStateGameMain");
  GameObject* ui = game->UIRoots().front();
  auto* panel = ui->AddComponent<TBCControllPanel>();
  panel->SetShotsText(kit::LabelAt(ui, "Shots", TBCControllPanel::ShotsText(0), 52, theme.onAccent,
                                   {-340, 860}, {360, 80}));
  auto* scoreBack = kit::Node(ui, "Score", {0, 860}, {360, 100});
  kit::Panel(scoreBack, engine::Color(0, 0, 0, 0.45f));
  game->_scoreText = kit::Label(scoreBack, TBCStateGameMain::ScoreText(0, 0), 60, theme.onAccent);
  BuildControls(ui, panel);

  // The view buttons along the top, the map toggle and the map image on the right.
  const std::pair<TBCViewType, const char*> views[] = {
      {TBCViewType::FirstPersonView, "tank_view_first"},
      {TBCViewType::ThirdPersonView, "tank_view_third"},
      {TBCViewType::BirdsEyeView, "tank_view_birds"},
      {TBCViewType::TopView, "tank_view_top"}};
  // Four buttons of 240 land at x -390, -130, 130 and 390, centred and 20 units apart.
  float x = -390;
  // The click handlers below hold this reference and test it, so a click that comes after the
  // state is gone does nothing.
  engine::Ref<TBCStateGameMain> state(game);
  for (const auto& entry : views) {
    // A plain copy: clang 14 cannot capture a structured binding.
    const TBCViewType view = entry.first;
    const char* key = entry.second;
    auto* b =
        kit::MakeButton(ui, key, kit::Translate(key), theme.accentDark, {x, 740}, {240, 100}, 40);
    auto click = b->onClick.Connect([state, view] {
      if (state) state->OnClickChangeView(view);
    });
    click.Release();
    x += 260;
  }
  auto* toggle = kit::MakeButton(ui, "MapToggle", kit::Translate("tank_map"), theme.accentDark,
                                 {390, 860}, {240, 100}, 40);
  auto toggled = toggle->onClick.Connect([state] {
    if (state) state->OnToggleMap();
  });
  toggled.Release();

  // One texture joins the two halves: the map camera renders into it and the RawImage further down
  // shows it.
  auto mapTexture = std::make_shared<engine::render::Texture>(kMapPixels, kMapPixels);
  auto* mapCameraObject = GameObject::Create("MapCamera", sceneRoot);
  auto* mapCamera = mapCameraObject->AddComponent<engine::render::Camera>();
  mapCamera->orthographic = false;
  mapCamera->fieldOfView = 70;
  // Cameras draw in rising depth, so the map is rendered ahead of cameras with a higher value.
  mapCamera->depth = -2;
  mapCamera->targetTexture = mapTexture;
  mapCamera->backgroundColor = engine::Color(0.1f, 0.1f, 0.12f, 1);
  // Starts above (9, -9), which is 4.5 cells of 2 units from the first cell on both axes, and
  // looks straight down. From a height of 10, 70 degrees cover 2 * 10 * tan(35) = 14 units of
  // ground, about 7 cells.
  mapCameraObject->transform().SetPosition({9, 10, -9});
  mapCameraObject->transform().SetLocalEulerAngles({90, 0, 0});
  game->_mapCamera = mapCameraObject->AddComponent<TBCMapCamera>();
  auto* map = kit::Node(ui, "MapImage", {330, 420}, {kMapPixels, kMapPixels});
  kit::Panel(map, theme.ink);
  // The picture is 12 smaller than its panel, which leaves a border of 6 on each side.
  auto* image = kit::Node(map, "Picture", {0, 0}, {kMapPixels - 12, kMapPixels - 12});
  image->AddComponent<engine::ui::RawImage>()->SetTexture(mapTexture);
  game->_mapImage = map;

  game->_winText = kit::LabelAt(ui, "Win", kit::Translate("tank_win"), 140, theme.highlight,
                                {0, 200}, {1000, 200})
                       ->gameObject();
  game->_loseText = kit::LabelAt(ui, "Lose", kit::Translate("tank_lose"), 140, theme.danger,
                                 {0, 200}, {1000, 200})
                        ->gameObject();
  auto* back = kit::MakeButton(ui, "Back", kit::Translate("tank_back"), theme.accent, {0, -20},
                               {600, 160}, 56);
  game->_backButton = back->gameObject()->AddComponent<PhotonLeaveRoomUI>();
  return game;
}

// The main component gets its state root before the states are registered under it, and the
// connect state is registered ahead of the game state.
void BuildScene(engine::Scene& scene) {
  auto* root = GameObject::Create("TankCoopScene", scene);
  auto* stateRoot = GameObject::Create("StateRoot", root);
  BuildWorld(root);
  auto* main = root->AddComponent<TBCMainScene>();
  main->SetStateRoot(stateRoot);
  auto* connect =
      TBCMainScene::RegisterState<TBCStateConnectServer>(stateRoot, "TBCStateConnectServer");
  connect->_photonDummyUI = BuildMatchingPanel(connect->UIRoots().front());
  BuildGameScreen(stateRoot, root);
}

}  // namespace

// The templates go in along with the scene because its map is built from their names.
void RegisterScenes() {
  RegisterTankTemplates();
  engine::SceneRegistry::Register("TankCoopScene", BuildScene);
}

}  // namespace tank_coop
