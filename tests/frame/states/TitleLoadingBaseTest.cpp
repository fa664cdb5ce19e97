/*
 * Checks the loading sequence of the title screen against a faked content service: download, load
 * by label, master data, progress bar, completion. FakeTitleLoading starts the sequence in
 * OnEnable and counts what comes out of it, while the fixture holds the download until a test lets
 * it finish. Completion depends on several flags that are set on different frames, so the tests
 * change one condition at a time and step the world. The last tests use the plain base, its atlas
 * store and the view's wait text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Timers.h"
#include "frame/content/AssetManager.h"
#include "frame/content/DownLoadManager.h"
#include "frame/content/SpriteAtlasAsset.h"
#include "frame/scenes/Template.h"
#include "frame/states/TitleLoadingBase.h"
#include "frame/states/TitleLoadingViewBase.h"
#include "platform/content/ContentServices.h"
#include "platform/content/FakeContentService.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

// What a game's title loading does on the base, with the network faked: the download of its
// key, its templates by label, a master-data request answered a set time later, and "ready"
// counted instead of sent.
class FakeTitleLoading : public TitleLoadingBase {
 public:
  bool observer = false;
  bool allReady = false;
  double masterDelay = 0.2;
  bool masterLoaded = false;
  int readySent = 0;
  int completions = 0;
  int64_t assetsFrame = -1, completeFrame = -1;
  double assetsTime = -1, readyTime = -1;
  std::shared_ptr<common::DownLoader> loader;

  bool needBar = true;

  bool IsLoadCompleteSub() override {
    // The load is complete when the assets and the master data are in, the bar is full unless
    // needBar is off, and everyone is ready. An observer does not wait for the others, so that
    // flag stands in for allReady.
    return (IsBarFull() || !needBar) && AssetLoaded() && masterLoaded && (allReady || observer);
  }
  void LoadAddressableAssets(std::function<void()> onComplete) override {
    loader = common::DownLoadManager::Instance()->DownLoad("BQDownLoad", false);
    // The handler does not look at the result in d, so a failed download goes on to the load by
    // label as well.
    _downloaded = loader->Completed().Connect([this, onComplete](common::DownLoader& d) {
      common::AssetManager::Instance()->LoadAssetByLabel<Template>("BQPrefabs", [this, onComplete] {
        // The handle is kept until the load by label has finished, and is released before the
        // sequence moves on.
        loader->ReleaseHandle();
        onComplete();
      });
    });
  }

 protected:
  void OnEnable() override {
    // Init comes first because it clears the flags of an earlier run; the object may be switched
    // off and on again.
    Init();
    SetProgress(0);
    // The first callback runs when the assets are in, the second a frame later. The master-data
    // request therefore starts after the assets, and its answer takes masterDelay seconds more.
    LoadCore(
        [this] {
          assetsFrame = world().time().frameCount;
          assetsTime = world().time().time;
          SetProgress(AssetLoadedProgress);
        },
        [this] { engine::rx::Timer(masterDelay, [this] { masterLoaded = true; }).AddTo(this); });
    SetOnComplete([this] {
      ++completions;
      completeFrame = world().time().frameCount;
    });
    // The bar asks for the download's progress through this function; it gives 0 as long as there
    // is no loader.
    StartLoadingBar([this] { return loader ? loader->PercentComplete() : 0.0f; },
                    [this] {
                      if (!observer) ++readySent;
                      readyTime = world().time().time;
                    });
  }

 private:
  engine::Connection _downloaded;
};

struct TitleLoadingBaseTest : FrameTestWorld {
  std::shared_ptr<platform::FakeContentService> content =
      std::make_shared<platform::FakeContentService>(world.Io());
  FakeTitleLoading* state = nullptr;

  TitleLoadingBaseTest() {
    // The service is in place before the two managers are created and before a state asks for a
    // download.
    platform::ContentServices::Of(world).SetService(content);
    content->SetDownloadSize("BQDownLoad", 1000);
    // Downloads now stay open until a test finishes them, which lets it choose both the frame and
    // the result.
    content->HoldDownloads(true);
    platform::ContentAsset view;
    view.entry.address = view.entry.name = "BQTitleLoadingView";
    view.entry.type = platform::ContentAssetType::Template;
    view.bytes = R"({"builder": "BQTitleLoadingView"})";
    content->AddLabelAsset("BQPrefabs", view);
    auto* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<common::DownLoadManager>();
    managers->AddComponent<common::AssetManager>();
    Step();
  }
  void Enter(bool observer = false) {
    engine::World::BuildScope build(world);
    auto* object = engine::GameObject::Create("TitleLoading");
    // The object is off while the component is added and the observer flag is set, since switching
    // it on is what starts the loading in OnEnable.
    object->SetActive(false);
    state = object->AddComponent<FakeTitleLoading>();
    state->observer = observer;
    object->SetActive(true);
  }
  // Lets the held download run to `fraction` and then finish.
  void FinishDownload() {
    ASSERT_TRUE(StepUntil([&] { return content->HeldDownload() != nullptr; }, 10));
    content->HeldDownload()->SetProgress(0.5f);
    Step();
    EXPECT_FLOAT_EQ(state->Progress(), 0.25f);  // half the download is a quarter of the bar
    content->FinishHeldDownload(true);
  }
};

TEST_F(TitleLoadingBaseTest, ReadyGoesOutOnceWhenTheBarIsFullAndCompletionWaitsForEveryone) {
  Enter();
  FinishDownload();
  ASSERT_TRUE(StepUntil([&] { return state->AssetLoaded(); }, 10));
  EXPECT_FALSE(state->LoadComplete());
  EXPECT_EQ(state->readySent, 0);

  // The rest of the bar fills in about three seconds after the assets are in.
  ASSERT_TRUE(StepUntil([&] { return state->readySent > 0; }, 200));
  // The tolerance is two frames at 30 frames a second, because both times are taken on whole
  // frames.
  EXPECT_NEAR(state->readyTime - state->assetsTime, TitleLoadingBase::BarFillSeconds, 2.0 / 30);
  EXPECT_TRUE(state->IsBarFull());
  EXPECT_FLOAT_EQ(state->Progress(), 1);
  EXPECT_TRUE(state->masterLoaded);
  Step(60);
  EXPECT_EQ(state->readySent, 1);
  // Bar, assets and master data are all done by now, so allReady is the one condition still
  // missing.
  EXPECT_EQ(state->completions, 0);  // the others are not ready yet

  state->allReady = true;
  // One frame is enough, so the condition is tested again as the frames go by and not just when
  // something has loaded.
  Step();
  EXPECT_EQ(state->completions, 1);
  Step(30);
  EXPECT_EQ(state->completions, 1);
  EXPECT_TRUE(state->Completed());
}

TEST_F(TitleLoadingBaseTest, AnObserverSendsNoReadyAndCompletesWithoutWaiting) {
  Enter(true);
  FinishDownload();
  // allReady stays false throughout this test; the observer flag alone lets the load complete.
  ASSERT_TRUE(StepUntil([&] { return state->completions > 0; }, 200));
  EXPECT_EQ(state->readySent, 0);
  EXPECT_TRUE(state->IsBarFull());
  Step(30);
  EXPECT_EQ(state->completions, 1);
}

TEST_F(TitleLoadingBaseTest, CompletionComesAtTheEarliestOnTheFrameAfterTheAssets) {
  Enter(true);
  // Setting this after Enter is in time: it is read in the callback after the assets, and the
  // download is still held.
  state->masterDelay = 0;
  state->needBar = false;  // only the loading itself is left to wait for
  FinishDownload();
  ASSERT_TRUE(StepUntil([&] { return state->completions > 0; }, 200));
  // Both frame numbers start at -1, so this makes sure that the assets callback has run before the
  // two are compared.
  ASSERT_GE(state->assetsFrame, 0);
  EXPECT_GT(state->completeFrame, state->assetsFrame);
  EXPECT_EQ(state->completions, 1);
}

TEST_F(TitleLoadingBaseTest, AFailedDownloadStillLoadsByLabelAndInitRunsTheSequenceAgain) {
  Enter(true);
  ASSERT_TRUE(StepUntil([&] { return content->HeldDownload() != nullptr; }, 10));
  content->FinishHeldDownload(false);
  ASSERT_TRUE(StepUntil([&] { return state->completions > 0; }, 200));
  EXPECT_EQ(state->loader->Status(), common::DownLoader::DownLoadStatus::Failed);

  state->gameObject()->SetActive(false);
  EXPECT_FALSE(state->IsBarFull() && !state->Completed());
  state->gameObject()->SetActive(true);  // entered again: Init resets the flags
  EXPECT_FALSE(state->Completed());
  EXPECT_FALSE(state->AssetLoaded());
  ASSERT_TRUE(StepUntil([&] { return content->HeldDownload() != nullptr; }, 10));
  content->FinishHeldDownload(true);
  // The counter is not reset when the state is entered again, so the second run shows as a value
  // above 1.
  ASSERT_TRUE(StepUntil([&] { return state->completions > 1; }, 200));
  EXPECT_EQ(state->completions, 2);
}

TEST_F(TitleLoadingBaseTest, TheBaseStepCompletesAtOnceAndTheTestDefaultsToPass) {
  auto* object = engine::GameObject::Create("Plain");
  auto* base = object->AddComponent<TitleLoadingBase>();
  int loaded = 0, completed = 0, fired = 0;
  // The callback is set before Init here and still fires, so Init must not clear it.
  base->SetOnComplete([&] { ++fired; });
  base->Init();
  base->LoadCore([&] { ++loaded; }, [&] { ++completed; });
  // The plain base has nothing to load, so the first callback runs inside LoadCore; the second
  // still waits for the next frame.
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(base->AssetLoaded());
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(base->LoadComplete());
  Step();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(base->LoadComplete());
  Step(3);
  EXPECT_EQ(fired, 1);
}

TEST_F(TitleLoadingBaseTest, AtlasesAreKeptForTheRunByTheirOwnName) {
  EXPECT_EQ(TitleLoadingBase::GetAtlas("CardsAtlas"), nullptr);
  SpriteAtlasRegistry::Register("TestCards", [] {
    auto atlas = std::make_shared<engine::render::SpriteAtlas>();
    atlas->texture = std::make_shared<engine::render::Texture>(2, 2);
    atlas->sprites["card"] = engine::render::Sprite::FromTexture(atlas->texture, "card");
    return atlas;
  });
  platform::ContentAsset asset;
  asset.entry.address = "Atlas/CardsAtlas";
  asset.entry.name = "CardsAtlas";
  asset.entry.type = platform::ContentAssetType::Data;
  // The descriptor names the builder registered above, which is how the loaded data becomes an
  // atlas.
  asset.bytes = R"({"builder": "TestCards"})";
  content->AddAddress("Atlas/CardsAtlas", asset);

  auto* base = engine::GameObject::Create("Plain")->AddComponent<TitleLoadingBase>();
  bool done = false;
  base->LoadAtlas("Atlas/CardsAtlas", [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }, 10));
  EXPECT_TRUE(Logged("loaded atlas:CardsAtlas"));
  auto atlas = TitleLoadingBase::GetAtlas("CardsAtlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_NE(atlas->GetSprite("card"), nullptr);
  // The atlas is stored under its entry name, so the address it was loaded from does not find it.
  EXPECT_EQ(TitleLoadingBase::GetAtlas("Atlas/CardsAtlas"), nullptr);
}

TEST(TitleLoadingViewBase, HidesTheWaitTextWhenItStartsAndShowsItOnRequest) {
  // The order of these three matters at the end too: the scope goes first, then the world, then
  // the clock the world was given.
  engine::ManualClock clock;
  engine::World world(clock);
  engine::World::Scope scope(world);
  auto* view = engine::GameObject::Create("View");
  auto* text = engine::GameObject::Create("WaitText", view);
  auto* base = view->AddComponent<TitleLoadingViewBase>();
  base->SetWaitPlayerTextObject(text);
  // The text is hidden when the view starts, which takes one frame of 1/30 s here.
  clock.Advance(1.0 / 30);
  world.Frame();
  EXPECT_FALSE(text->ActiveSelf());
  base->ShowWaitPlayerText();
  EXPECT_TRUE(text->ActiveSelf());
  base->HideWaitPlayerText();
  EXPECT_FALSE(text->ActiveSelf());
}

}  // namespace
