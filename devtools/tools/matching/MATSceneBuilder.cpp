// The matching test's scene: the members at the top, then the state screens below.
#include <string>

#include "devtools/tools/matching/MATMainScene.h"
#include "devtools/tools/matching/MATPhotonBrowsingView.h"
#include "devtools/tools/matching/MATPhotonDummyUI.h"
#include "devtools/tools/matching/MATStates.h"
#include "devtools/tools/matching/PhotonTest.h"
#include "devtools/tools/matching/RoomInfoCell.h"
#include "devtools/tools/matching/SelectModeDummyView.h"
#include "devtools/tools/testscenes/TestSceneKit.h"
#include "devtools/tools/testscenes/TestScenes.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "frame/scenes/Template.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace matching_test {

namespace {

namespace kit = common::kit;
using devtools::testscenes::Button;
using engine::GameObject;
using engine::Vec2;

// Buttons of this size stand 330 apart in their rows, which leaves a gap of 30 between neighbours
// 300 wide.
constexpr Vec2 kSmallButton{300, 100};

// Makes an empty label in the theme's ink colour; the view or panel that gets the pointer writes
// its text later.
engine::ui::Text* Text(GameObject* parent, const char* name, Vec2 pos, Vec2 size, float fontSize) {
  return kit::LabelAt(parent, name, "", fontSize, common::Theme::Current().ink, pos, size);
}

// A touchable slider of whole numbers from 1 to `max`; its changes go to `onChange`.
template <class F>
void WholeSlider(GameObject* parent, const char* name, Vec2 pos, float max,
                 SelectModeDummyView* view, F onChange) {
  const common::Theme& theme = common::Theme::Current();
  auto* track = kit::Node(parent, name, pos, {600, 50});
  kit::Panel(track, theme.field, true);
  auto* fill = GameObject::Create("Fill", track);
  auto* fillRect = kit::Stretch(fill, 6);
  kit::Panel(fill, theme.accent);
  auto* handle = kit::Node(track, "Handle", {0, 0}, {40, 60});
  kit::Panel(handle, theme.accentDark);
  auto* slider = track->AddComponent<engine::ui::Slider>();
  slider->SetFillRect(fillRect);
  slider->SetHandleRect(engine::ui::RectTransform::Of(handle));
  // The range is set before the value, so that the starting value of 1 already lies within it.
  slider->SetMinValue(1);
  slider->SetMaxValue(max);
  slider->SetWholeNumbers(true);
  // Set without notifying and before the handler is connected, so building the slider does not
  // call into a view that has not been initialised.
  slider->SetValueWithoutNotify(1);
  // The connection is released and not stored, so nothing here ends it; the Ref check keeps a
  // change from reaching a view that has gone.
  slider->onValueChanged
      .Connect([ref = engine::Ref<SelectModeDummyView>(view), onChange](float value) {
        if (auto* v = ref.Get()) onChange(*v, value);
      })
      .Release();
}

void BuildSelectMode(GameObject* stateRoot) {
  auto* state = MATMainScene::RegisterState<MATStateSelectMode>(stateRoot, "MATStateSelectMode");
  // The state needs at least one UI root, since front() on an empty list is undefined. The view
  // and its controls all go under that first root.
  GameObject* ui = state->UIRoots().front();
  auto* view = ui->AddComponent<SelectModeDummyView>();
  // The state reaches its view only through this reference; without it OnEnable would return
  // before calling Init, and the buttons would have no callbacks to run.
  state->_view = view;
  view->_descriptionText = Text(ui, "Description", {0, 300}, {1000, 260}, 40);
  view->_numberOfTeamsText = Text(ui, "NumberOfTeams", {-380, 100}, {300, 60}, 36);
  view->_numberOfPlayersText = Text(ui, "NumberOfPlayers", {-380, 0}, {300, 60}, 36);
  // Both sliders end at 4, so the largest layout they can ask for is 4 teams of 4, which is 16
  // players.
  WholeSlider(ui, "TeamsSlider", {150, 100}, 4, view,
              [](SelectModeDummyView& v, float value) { v.OnChangeNumberOfTeams(value); });
  WholeSlider(ui, "PlayersSlider", {150, 0}, 4, view,
              [](SelectModeDummyView& v, float value) { v.OnChangeNumberOfPlayers(value); });
  // The two mode buttons are kept on the view so that it can reach their objects; the browsing
  // button below is only wired to its click.
  view->_versusModeButtonObj = Button(ui, "Versus", {-240, -200}, view, [](SelectModeDummyView& v) {
                                 v.OnClickVersus();
                               })->gameObject();
  view->_friendModeButtonObj = Button(ui, "Friend", {240, -200}, view, [](SelectModeDummyView& v) {
                                 v.OnClickFriend();
                               })->gameObject();
  Button(ui, "Browsing", {0, -400}, view, [](SelectModeDummyView& v) { v.OnClickBrowsing(); });
}

void BuildConnectServer(GameObject* stateRoot) {
  auto* state =
      MATMainScene::RegisterState<MATStateConnectServer>(stateRoot, "MATStateConnectServer");
  GameObject* ui = state->UIRoots().front();
  auto* panel = ui->AddComponent<MATPhotonDummyUI>();
  // Links the panel to its state, which passes it the chosen layout each time the state is
  // enabled.
  state->_dummyUI = panel;
  panel->_settingText = Text(ui, "Setting", {0, 480}, {1000, 60}, 36);
  panel->_statusText = Text(ui, "Status", {0, 400}, {1000, 70}, 48);
  panel->_infoText = Text(ui, "Info", {0, 0}, {1000, 700}, 30);
  panel->_infoText->SetRichText(false);  // nicknames come from peers
  // Both match buttons share this parent, so the panel shows or hides the pair with one SetActive
  // call.
  auto* matching = kit::Node(ui, "MatchingButtons", {0, -450}, {1000, 120});
  panel->_matchingButtonObj = matching;
  using UI = MATPhotonDummyUI;
  Button(matching, "Match (win)", {-250, 0}, panel, [](UI& p) { p.OnClickStartMatchingWin(); });
  Button(matching, "Match (lose)", {250, 0}, panel, [](UI& p) { p.OnClickStartMatchingLose(); });
  // Stands at the same position as the pair above: StartMatching hides the one and shows the other
  // in its place.
  panel->_cancelButtonObj = Button(ui, "Cancel", {0, -450}, panel, [](UI& p) {
                              p.OnClickCancelMatching();
                            })->gameObject();
  // This button and the four below lie outside the two objects that the panel switches, so they
  // stay usable before, during and after matching.
  Button(
      ui, "Ready", {-330, -600}, panel, [](UI& p) { p.OnClickReady(); }, kSmallButton);
  Button(
      ui, "CreateRoom", {0, -600}, panel, [](UI& p) { p.OnClickCreateRoom(); }, kSmallButton);
  Button(
      ui, "Refresh", {330, -600}, panel, [](UI& p) { p.OnClickUpdateRoom(); }, kSmallButton);
  Button(
      ui, "Disconnect", {-165, -730}, panel, [](UI& p) { p.OnClickDiconnect(); }, kSmallButton);
  Button(
      ui, "Connect", {165, -730}, panel, [](UI& p) { p.Connect(); }, kSmallButton);
}

void BuildBrowsing(GameObject* stateRoot) {
  auto* state = MATMainScene::RegisterState<MATStateBrowsing>(stateRoot, "MATStateBrowsing");
  GameObject* ui = state->UIRoots().front();
  auto* view = ui->AddComponent<MATPhotonBrowsingView>();
  state->_view = view;
  // The row is given by template name and not built here; MATMainScene::Register registers the
  // cell before it registers this scene.
  view->_roomInfoCellPrefab =
      std::make_shared<Template>("RoomInfoCell", RoomInfoCell::TemplateName);
  view->_statusText = Text(ui, "Status", {0, 480}, {1000, 70}, 48);
  // ShowRooms destroys every child of this root before it adds rows, so nothing but rows belongs
  // under it.
  view->_contentRoot = kit::ListView("RoomList", ui, {0, 20}, {1000, 820}, 10);
  using View = MATPhotonBrowsingView;
  // Kept on the view because OnEnable hides it until the lobby is joined; the small buttons below
  // are always shown, so Connect can be pressed without a lobby.
  view->_getRoomListButtonObj = Button(ui, "GetRoomList", {0, -500}, view, [](View& v) {
                                  v.OnClickGetRoomList();
                                })->gameObject();
  Button(
      ui, "Refresh", {-330, -650}, view, [](View& v) { v.OnClickUpdateRoom(); }, kSmallButton);
  Button(
      ui, "Disconnect", {0, -650}, view, [](View& v) { v.OnClickDiconnect(); }, kSmallButton);
  Button(
      ui, "Connect", {330, -650}, view, [](View& v) { v.Connect(); }, kSmallButton);
}

void BuildScene(engine::Scene& scene) {
  auto* root = GameObject::Create("MATMainScene", scene);
  GameObject* page = devtools::testscenes::Stage(scene, "MATPage", "Realtime matching");
  auto* stateRoot = GameObject::Create("StateRoot", root);
  auto* main = root->AddComponent<MATMainScene>();
  // The state root and the states have to be in place by the time the main scene starts, because
  // its Start changes to the select-mode state straight away.
  main->SetStateRoot(stateRoot);
  main->_kestronaMembersText = Text(page, "KestronaMembers", {0, 640}, {1000, 260}, 34);
  root->AddComponent<common::PhotonTest>();
  BuildSelectMode(stateRoot);
  BuildConnectServer(stateRoot);
  BuildBrowsing(stateRoot);
  // This state has no view to fill in, so it is registered without a UI and its result is not
  // kept.
  MATMainScene::RegisterState<MATStateGameMain>(stateRoot, "MATStateGameMain", NoStateUi);
}

}  // namespace

void MATMainScene::Register() {
  RoomInfoCell::Register();
  // Only the builder is stored under the scene's name; no object is made until the scene is built.
  engine::SceneRegistry::Register(std::string(devtools::kMatchingTestSceneName), BuildScene);
}

}  // namespace matching_test
