/*
 * Steps a test world at a fixed rate and checks what a sprite atlas animation shows, which index
 * changes it reports and when it completes, and also how far a scrolling texture drifts. Make
 * builds a lamp that wakes when its build scope closes, a test then sets options and calls Play or
 * PlayOnce, and Record samples the picture once per step into the shared list of names. Tests that
 * build several lamps destroy each one before the next, as lamp and anim point at the latest only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/media/MediaTestWorld.h"
#include "ui/atlas/AtlasArt.h"
#include "ui/atlas/SpriteAtlasAnimation.h"
#include "ui/atlas/UVScroll.h"

using common::AtlasArt;
using common::SpriteAtlasAnimation;

namespace {

// A lamp of four frames ("lamp_00" to "lamp_03") on an image, 0.1 s a frame (three frames of
// the 30 a second the test steps).
struct AtlasAnimationTest : MediaTestWorld {
  engine::GameObject* lamp = nullptr;
  SpriteAtlasAnimation* anim = nullptr;
  std::vector<std::string> shown;  // each frame put on screen, once per change

  // The build scope closes on return, after the atlas and interval are set, so the component wakes
  // with both in place. Options a test sets afterwards, such as _pingpong, count for the Play that
  // follows.
  SpriteAtlasAnimation* Make(bool useImage = true) {
    engine::World::BuildScope build(world);
    lamp = engine::GameObject::Create("Lamp");
    engine::ui::RectTransform::Ensure(lamp);
    if (useImage)
      lamp->AddComponent<engine::ui::Image>();
    else
      lamp->AddComponent<engine::render::SpriteRenderer>();
    anim = lamp->AddComponent<SpriteAtlasAnimation>();
    anim->_atlas = AtlasArt::BuildLampAtlas();
    anim->SetInterval(0.1f);
    return anim;
  }
  std::string Shown() const {
    auto s = anim->ShownSprite();
    return s ? s->name : "";
  }
  // Samples before each step, so the picture already up when it is called counts as the first
  // entry. Repeats of the last name are skipped, which turns three samples of lamp_00 into one
  // entry; the list is not cleared here.
  void Record(int frames) {
    for (int i = 0; i < frames; ++i) {
      std::string now = Shown();
      if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
      Step();
    }
  }
  static std::vector<std::string> Names(std::vector<int> indices) {
    std::vector<std::string> out;
    for (int i : indices) out.push_back("lamp_0" + std::to_string(i));
    return out;
  }
};

TEST_F(AtlasAnimationTest, LoopsRestartOrRunBackAndForthInNameOrder) {
  struct Case {
    bool pingpong;
    std::vector<int> order;
  };
  for (const Case& c :
       {Case{false, {0, 1, 2, 3, 0, 1, 2, 3, 0}}, Case{true, {0, 1, 2, 3, 2, 1, 0, 1, 2}}}) {
    Make();
    anim->_pingpong = c.pingpong;
    std::vector<int> changes;
    anim->Play({}, [&](int i) { changes.push_back(i); });
    shown.clear();
    Record(27);  // nine frames of 0.1 s
    EXPECT_EQ(shown, Names(c.order)) << "pingpong " << c.pingpong;
    // Each change is reported as its frame goes up; the next one may already be announced.
    ASSERT_GE(changes.size(), c.order.size() - 1);
    // Play shows frame 0 without reporting it, so nine pictures make eight changes: 1, 2, 3, 0 and
    // so on. A ninth may have been announced in the last step and is cut off before comparing.
    changes.resize(c.order.size() - 1);
    EXPECT_EQ(changes, std::vector<int>(c.order.begin() + 1, c.order.end()));
    engine::DestroyImmediate(lamp);
  }
}

TEST_F(AtlasAnimationTest, ASinglePlayEndsOnTheLastFrameAndReportsTheTurnedIndex) {
  for (bool pingpong : {false, true}) {
    Make();
    anim->_pingpong = pingpong;
    std::vector<int> changes;
    int completed = 0;
    std::string onScreenAtEnd;
    anim->PlayOnce(
        [&] {
          ++completed;
          onScreenAtEnd = Shown();
        },
        [&](int i) { changes.push_back(i); });
    shown.clear();
    Record(40);
    EXPECT_EQ(shown, Names({0, 1, 2, 3}));
    // The end of a single play is reported as the turn to the next index, 0 for a restart or 2 for
    // the way back, although lamp_03 stays on screen.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, pingpong ? 2 : 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(onScreenAtEnd, "lamp_03");
    EXPECT_FALSE(anim->IsPlaying());
    engine::DestroyImmediate(lamp);
  }
  // _loop off is a single play as well.
  Make();
  anim->_loop = false;
  int completed = 0;
  anim->Play([&] { ++completed; });
  Record(40);
  EXPECT_EQ(completed, 1);
}

TEST_F(AtlasAnimationTest, ThePauseAtTheTurnFollowsTheLastFrame) {
  for (float pause : {0.0f, 0.5f}) {
    Make();
    anim->_loopInterval = pause;
    double lastShownAt = -1, firstAgainAt = -1;
    anim->Play({}, [&](int i) {
      // Only the first 3 and the first 0 after it are timed, as later rounds would overwrite them.
      // The gap is the last frame's own 0.1 s plus the pause, so 0.6 s for a pause of 0.5, give or
      // take one step.
      if (i == 3 && lastShownAt < 0) lastShownAt = world.time().time;
      if (i == 0 && lastShownAt >= 0 && firstAgainAt < 0) firstAgainAt = world.time().time;
    });
    Step(40);
    ASSERT_GE(firstAgainAt, 0);
    EXPECT_NEAR(firstAgainAt - lastShownAt, 0.1 + pause, kFrame + 1e-6) << pause;
    engine::DestroyImmediate(lamp);
  }
}

TEST_F(AtlasAnimationTest, ANewPlayRestartsWithItsOwnCallbacksAndStopSilencesThem) {
  Make();
  int oldCalls = 0, newChanges = 0, newDone = 0;
  anim->PlayOnce([&] { ++oldCalls; }, [&](int) { ++oldCalls; });
  Step(4);
  EXPECT_EQ(Shown(), "lamp_01");
  anim->PlayOnce([&] { ++newDone; }, [&](int) { ++newChanges; });
  EXPECT_EQ(Shown(), "lamp_00");
  Step(40);
  EXPECT_EQ(oldCalls, 1);  // the change to frame 1 before the restart
  // The changes to 1, 2 and 3 and the closing turn to 0.
  EXPECT_EQ(newChanges, 4);
  EXPECT_EQ(newDone, 1);

  int done = 0;
  anim->PlayOnce([&] { ++done; });
  Step(5);
  anim->Stop();
  const std::string frame = Shown();
  Step(40);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Shown(), frame);
}

TEST_F(AtlasAnimationTest, AutoDestroyRemovesTheObjectRightAfterTheCompletion) {
  Make();
  anim->_autoDestroy = true;
  engine::Ref<engine::GameObject> ref(lamp);
  bool destroyingAtCompletion = true;
  bool done = false;
  anim->PlayOnce([&] {
    done = true;
    destroyingAtCompletion = lamp->IsDestroying();
  });
  ASSERT_TRUE(StepUntil([&] { return done; }, 40));
  EXPECT_FALSE(destroyingAtCompletion);
  EXPECT_FALSE(ref);  // gone by the end of that frame
}

TEST_F(AtlasAnimationTest, AColourTakesEffectWithTheNextFrameAndFadesTweenOpacity) {
  Make();
  anim->Play();
  Step(1);
  anim->SetColor(engine::Color(1, 0, 0, 1));
  EXPECT_EQ(anim->ShownColor(), engine::Color::White());
  // Four steps in all bring up lamp_01, and the colour set during lamp_00 arrives with it.
  Step(3);
  EXPECT_EQ(Shown(), "lamp_01");
  EXPECT_EQ(anim->ShownColor(), engine::Color(1, 0, 0, 1));
  anim->SetSpriteByIndex(3);
  EXPECT_EQ(Shown(), "lamp_03");
  anim->SetSpriteByIndex(9);  // no such frame: nothing changes
  EXPECT_EQ(Shown(), "lamp_03");
  anim->FadeOut(0.5f);
  // Half a second is 15 steps, and the sixteenth passes the end. Only the alpha is tweened, so red
  // stays 1.
  Step(16);
  EXPECT_NEAR(anim->ShownColor().a, 0, 1e-4);
  EXPECT_EQ(anim->ShownColor().r, 1);
  EXPECT_FALSE(anim->IsPlaying());

  // The fading routine: each frame from transparent to opaque in half a second, held, then out.
  engine::DestroyImmediate(lamp);
  Make();
  anim->_fade = true;
  anim->Play();
  EXPECT_NEAR(anim->ShownColor().a, 0, 1e-4);
  Step(16);
  EXPECT_NEAR(anim->ShownColor().a, 1, 1e-4);
  EXPECT_EQ(Shown(), "lamp_00");
  // By now 35 steps, about 1.17 s, have gone: more than the two half-second fades and the short
  // hold between them, so the second frame has taken over.
  Step(19);
  EXPECT_EQ(Shown(), "lamp_01");
}

TEST_F(AtlasAnimationTest, PlaysOnASpriteRendererAndLoadsAtlasesByName) {
  Make(false);
  anim->Play();
  EXPECT_EQ(lamp->GetComponent<engine::render::SpriteRenderer>()->sprite->name, "lamp_00");
  // The frames are the component's own copies.
  EXPECT_NE(anim->Sprites()[0], anim->_atlas->GetSprite("lamp_00"));

  AtlasArt::Register();
  anim->LoadAtlas(AtlasArt::kLampAtlas);
  ASSERT_EQ(anim->Sprites().size(), 4u);
  EXPECT_FALSE(anim->IsPlaying());
  // An unknown name empties the frames instead of keeping the old ones, and a Play without frames
  // neither starts nor calls back.
  anim->LoadAtlas("NoSuchAtlas");
  EXPECT_TRUE(anim->Sprites().empty());
  int calls = 0;
  anim->Play([&] { ++calls; }, [&](int) { ++calls; });
  Step(10);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(anim->IsPlaying());

  // A single frame back and forth restarts instead of running off the atlas.
  anim->_atlas = AtlasArt::BuildDiscAtlas({"only"}, {engine::Color::White()}, 8);
  anim->_pingpong = true;
  anim->Play();
  Step(20);
  EXPECT_EQ(Shown(), "only");
}

TEST_F(AtlasAnimationTest, PlayOnAwakeStartsWhenTheObjectWakes) {
  {
    // _playOnAwake has to be set before the scope closes, which Make leaves no room for.
    engine::World::BuildScope build(world);
    lamp = engine::GameObject::Create("Lamp");
    lamp->AddComponent<engine::ui::Image>();
    anim = lamp->AddComponent<SpriteAtlasAnimation>();
    anim->_atlas = AtlasArt::BuildLampAtlas();
    anim->_playOnAwake = true;
  }
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_EQ(Shown(), "lamp_00");
}

TEST_F(AtlasAnimationTest, UVScrollMovesTheOffsetAtItsSpeedFromWhereItWoke) {
  // Held on the heap so that delete can close the scope in mid-test while the pointers made inside
  // it stay usable below.
  engine::World::BuildScope* build = new engine::World::BuildScope(world);
  engine::GameObject* o = engine::GameObject::Create("Pattern");
  engine::ui::RectTransform::Ensure(o);
  auto* raw = o->AddComponent<engine::ui::RawImage>();
  raw->SetUVRect({0.25f, 0.5f, 1, 1});
  auto* scroll = o->AddComponent<common::UVScroll>();
  scroll->_scrollX = 0.1f;
  scroll->_scrollY = -0.2f;
  delete build;
  EXPECT_FLOAT_EQ(scroll->offset.x, 0.25f);
  Step(30);
  // Thirty steps are one second: 0.25 + 0.1 and 0.5 - 0.2.
  EXPECT_NEAR(raw->uvRect().x, 0.35f, 1e-4);
  EXPECT_NEAR(raw->uvRect().y, 0.3f, 1e-4);
  Step(300);  // never wrapped
  EXPECT_NEAR(raw->uvRect().x, 1.35f, 1e-3);
}

}  // namespace
