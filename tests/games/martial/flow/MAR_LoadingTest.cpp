// Martial's title loading against a scripted content service: the bar's two halves, a failed
// main download, the tables read from the content, a picture of the loading screen, and the
// scene root's debug items.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MAR_FlowWorld.h"
#include "devtools/tools/DebugMenuTemplates.h"
#include "engine/Screen.h"
#include "engine/render/HeadlessRenderer.h"
#include "frame/content/AssetManager.h"
#include "frame/content/DownLoadManager.h"
#include "frame/debug/DebugMenu.h"
#include "frame/scenes/MySceneBase.h"
#include "frame/scenes/Template.h"
#include "games/martial/flow/MARMainScene.h"
#include "games/martial/flow/MARStateTitleLoading.h"
#include "games/martial/flow/MAR_FlowContent.h"
#include "games/martial/screens/MAR_ScreenTemplates.h"
#include "games/martial/screens/MAR_UILoading.h"
#include "games/martial/sound/MAR_SoundManager.h"
#include "platform/content/ContentServices.h"
#include "platform/content/FakeContentService.h"

namespace martial::testing {
namespace {

// Runs the title loading state against a content service whose download sizes, failures and assets
// the test sets. The constructor installs that service, stocks it with the three data tables,
// creates the managers and empties the table texts. Enter() then builds the state with its loading
// bar and activates it, after which the tests step the world until AssetLoaded or Completed holds.
// Sizes and failures are set before Enter(), so the state meets them from its first frame. The
// debug item test leaves Enter() out and builds the whole scene object instead.
struct MAR_Loading : LoggedWorld {
  // The base class is constructed before this initializer runs, so world.Io() is usable here.
  std::shared_ptr<platform::FakeContentService> content =
      std::make_shared<platform::FakeContentService>(world.Io());
  MARStateTitleLoading* state = nullptr;

  MAR_Loading() {
    engine::Screen::SetSize(1080, 1920);
    common::AddTextManagers(engine::GameObject::Create("Text"));
    MAR_FlowContent::Register();
    platform::ContentServices::Of(world).SetService(content);
    // Each name serves as the asset's address, its name and the stem of its file: "MARModeData"
    // carries the text of MARModeData.json. All three go under the prefabs label.
    for (const char* name : {"MARModeData", "MARRuleData", "MARStageData"}) {
      platform::ContentAsset table;
      table.entry.address = table.entry.name = name;
      table.entry.type = platform::ContentAssetType::Data;
      table.bytes = MartialDataText(std::string(name) + ".json");
      content->AddLabelAsset(MARStateTitleLoading::PrefabsLabel, table);
    }
    auto* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<common::DownLoadManager>();
    managers->AddComponent<common::AssetManager>();
    // These texts are reached through static functions and not through the world, so an earlier
    // test may have filled them. Emptied here, they make the later non-empty checks prove that
    // this load read the tables.
    MAR_FlowContent::ModeDataJson().clear();
    MAR_FlowContent::RuleDataJson().clear();
    MAR_FlowContent::StageDataJson().clear();
    Step();
  }
  void Enter() {
    auto* stateRoot = engine::GameObject::Create("StateRoot");
    state = MySceneBase<MARMainScene>::RegisterState<MARStateTitleLoading>(stateRoot,
                                                                           "MARStateTitleLoading");
    // The bar is assigned by hand before the state and its UI roots are activated, so the state
    // has it from its first active frame.
    state->_uiLoadingbar =
        MAR_UILoadingBar::Build(state->UIRoots().front())->GetComponent<MAR_UILoadingBar>();
    state->gameObject()->SetActive(true);
    for (auto* ui : state->UIRoots()) ui->SetActive(true);
  }
};

TEST_F(MAR_Loading, WithTheContentThereTheBarJumpsToHalfAndFillsInTwoMoreSeconds) {
  // Size 0 means nothing has to be downloaded, which is why the bar can stand at half as soon as
  // the assets are loaded.
  content->SetDownloadSize(MARStateTitleLoading::DownLoadKey, 0);
  Enter();
  ASSERT_TRUE(StepUntil([&] { return state->AssetLoaded(); }, 30));
  // Taken on the step that first sees the assets loaded, so the two seconds measured below cover
  // the second half of the bar alone.
  const double loaded = world.time().time;
  EXPECT_NEAR(state->_progress, 0.5f, 0.02f);
  EXPECT_FALSE(state->Completed());
  ASSERT_TRUE(StepUntil([&] { return state->_progress >= 1; }, 150));
  // Two frames of slack, since both ends of the interval are only noticed on whole steps.
  EXPECT_NEAR(world.time().time - loaded, 2.0, 2 * kFrame);
  // The game opens once the bar has completed, not before.
  EXPECT_FALSE(Logged("MARStateTitleLoading OnComplete") && !state->_uiloadingCompleted);
  // A full bar and a completed state are separate conditions, so completion gets its own wait.
  ASSERT_TRUE(StepUntil([&] { return state->Completed(); }, 30));
  EXPECT_FALSE(MAR_FlowContent::ModeDataJson().empty());
  EXPECT_FALSE(MAR_FlowContent::RuleDataJson().empty());
  EXPECT_FALSE(MAR_FlowContent::StageDataJson().empty()) << "the stage builder reads it";
  EXPECT_TRUE(MAR_SoundManager::Instance());
  EXPECT_TRUE(Logged("MARStateTitleLoading OnComplete"));
}

TEST_F(MAR_Loading, AFailedMainDownloadStillReachesTheGameAndTheScreenShowsTheBar) {
  // A size above 0 makes the download necessary, so the failure set on the next line is really
  // met.
  content->SetDownloadSize(MARStateTitleLoading::DownLoadKey, 5000);
  content->FailDownload(MARStateTitleLoading::DownLoadKey);
  Enter();
  ASSERT_TRUE(StepUntil([&] { return state->Completed(); }, 200));
  // The message says that the download is tried in LoadAssets instead, which is how the state
  // still completes.
  EXPECT_TRUE(Logged("DL Failed LoadAssetsでDLを試みる"));

  engine::render::HeadlessRenderer renderer(1080, 1920);
  // The loading checks come first, so they also run on a machine without a renderer; only the
  // picture is skipped there. It is saved to be looked at and compared with nothing.
  if (!renderer.Ok()) GTEST_SKIP() << "no renderer";
  renderer.Render(world);
  renderer.SaveScreenshot(OutputPath("martial_loading.png"));
}

TEST_F(MAR_Loading, LeavingTheSceneRemovesOnlyTheMartialDebugItems) {
  devtools::RegisterDebugMenuTemplates();
  engine::GameObject* debug =
      (*TemplateRegistry::Find(devtools::kDebugWithoutTapperTemplate))(nullptr);
  auto* menu = debug->GetComponentInChildren<DebugMenu>(true);
  ASSERT_TRUE(menu);
  // Two items that are not Martial's, one without a tag and one under another game's tag, must
  // both survive the scene.
  menu->AddButton(
      "keep", [] {}, "");
  menu->AddButton(
      "other game", [] {}, "zorbek");
  auto* root = engine::GameObject::Create("MartialScene");
  // The root stays inactive until the network is switched off, so the scene does not start with it
  // on.
  root->SetActive(false);
  auto* scene = root->AddComponent<MARMainScene>();
  scene->SetUseNetwork(false);
  root->SetActive(true);
  Step();
  // Without these two checks the absence tested after the destruction would also hold for items
  // that were never added.
  EXPECT_TRUE(menu->GetItemByName("API Preparation"));
  EXPECT_TRUE(menu->GetItemByName("matching no filter"));
  engine::Destroy(root);
  Step();
  EXPECT_FALSE(menu->GetItemByName("API Preparation"));
  EXPECT_FALSE(menu->GetItemByName("MatchMakingExitDialog"));
  EXPECT_TRUE(menu->GetItemByName("keep"));
  EXPECT_TRUE(menu->GetItemByName("other game"));
}

}  // namespace
}  // namespace martial::testing
