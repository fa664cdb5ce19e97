/*
 * Plays visual effects through the manager and checks when an object appears, where it sits, when
 * its completion runs and when it leaves the list. The fixture registers template builders, then
 * serves assets that name those builders through a fake content service, so a play goes from
 * address to asset to builder to object. The first play of a name waits for that load, while later
 * ones are built from the cache within the call, and several tests rely on the difference. Tests
 * allow one step after a completion before they expect the object to be gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "platform/content/ContentServices.h"
#include "platform/content/FakeContentService.h"
#include "tests/ui/media/MediaTestWorld.h"
#include "ui/vfx/VfxManager.h"
#include "ui/vfx/VfxParticle.h"
#include "ui/vfx/VfxTemplates.h"

using common::VfxManager;
using common::VfxTimings;

namespace {

// A burst of particles that live `lifetime` seconds; 0 particles when `play` is off.
engine::GameObject* BuildBurst(engine::GameObject* parent, bool play) {
  engine::GameObject* o = engine::GameObject::Create("Burst", parent);
  engine::ui::RectTransform::Ensure(o);
  auto* ps = o->AddComponent<engine::ui::ParticleSystem>();
  ps->count = 12;
  // Equal bounds fix the lifetime at 0.3 s, nine steps, so the end of the burst can be timed.
  ps->startLifetimeMin = ps->startLifetimeMax = 0.3f;
  ps->playOnAwake = play;
  o->AddComponent<common::VfxParticle>();
  return o;
}

// The manager with its templates served by a fake content service, which answers a frame later.
struct VfxManagerTest : MediaTestWorld {
  // The base class is built before this member, so world can already hand out its Io().
  std::shared_ptr<platform::FakeContentService> content =
      std::make_shared<platform::FakeContentService>(world.Io());
  VfxManager* vfx = nullptr;

  VfxManagerTest() {
    platform::ContentServices::Of(world).SetService(content);
    common::RegisterVfxTemplates();
    TemplateRegistry::Register("TestBurst",
                               [](engine::GameObject* p) { return BuildBurst(p, true); });
    TemplateRegistry::Register("TestStill",
                               [](engine::GameObject* p) { return BuildBurst(p, false); });
    TemplateRegistry::Register("TestNoParticles", [](engine::GameObject* p) {
      return engine::GameObject::Create("Plain", p);
    });
    // The first element spells out std::pair so that the list's type can be deduced from it; the
    // plain braces after it are converted to the same type.
    for (auto [address, builder] : {std::pair{"Vfx/FadeVfx.prefab", "FadeVfx"},
                                    {"Vfx/StartVfx.prefab", "StartVfx"},
                                    {"Vfx/FinishVfx.prefab", "FinishVfx"},
                                    {"Vfx/Burst", "TestBurst"},
                                    {"Vfx/Still", "TestStill"},
                                    {"Vfx/Plain", "TestNoParticles"}}) {
      platform::ContentAsset a;
      a.entry.address = a.entry.name = address;
      a.entry.type = platform::ContentAssetType::Template;
      a.bytes = std::string("{\"builder\": \"") + builder + "\"}";
      content->AddAddress(address, a);
    }
    vfx = VfxManager::Create(nullptr);
  }
  // Counts the load entries for one address in the fake's call log, which tells a cached play (no
  // new entry) from a loading one.
  size_t Loads(const std::string& address) const {
    return static_cast<size_t>(
        std::count(content->Calls().begin(), content->Calls().end(), "load:" + address));
  }
};

TEST_F(VfxManagerTest, TheFirstPlayWaitsForTheLoadAndACachedOneStartsWithinTheCall) {
  engine::GameObject* first = nullptr;
  int completed = 0;
  vfx->PlayStartVfx([&](engine::GameObject* o) { first = o; }, [&] { ++completed; });
  EXPECT_EQ(first, nullptr);
  ASSERT_TRUE(StepUntil([&] { return first != nullptr; }, 10));
  EXPECT_EQ(first->Parent(), vfx->CanvasLow());
  EXPECT_TRUE(vfx->IsCached("StartVfx.prefab"));

  engine::GameObject* second = nullptr;
  vfx->PlayStartVfx([&](engine::GameObject* o) { second = o; }, [&] { ++completed; });
  ASSERT_NE(second, nullptr);  // before the call returned
  EXPECT_EQ(vfx->VfxList(), (std::vector<engine::GameObject*>{first, second}));
  EXPECT_EQ(Loads("Vfx/StartVfx.prefab"), 1u);

  // Both run in, hold, out, and are removed: each completion once.
  ASSERT_TRUE(StepUntil([&] { return completed == 2; }, 80));
  Step();
  EXPECT_TRUE(vfx->VfxList().empty());
  // Further steps would bring a repeated completion to light if an effect went on after its
  // removal.
  Step(30);
  EXPECT_EQ(completed, 2);
}

TEST_F(VfxManagerTest, TwoPlaysOfAnUncachedNameLoadTwiceAndEachUsesItsOwn) {
  int started = 0;
  vfx->PlayFinishVfx([&](engine::GameObject*) { ++started; });
  // The second call comes before the first load has answered, so nothing is cached yet. Requests
  // for the same name are not joined: each play has its own load and its own object.
  vfx->PlayFinishVfx([&](engine::GameObject*) { ++started; });
  ASSERT_TRUE(StepUntil([&] { return started == 2; }, 10));
  EXPECT_EQ(Loads("Vfx/FinishVfx.prefab"), 2u);
  EXPECT_EQ(vfx->VfxList().size(), 2u);
}

TEST_F(VfxManagerTest, TheStartBannerSlidesInHoldsAndLeavesAtItsTimes) {
  engine::GameObject* banner = nullptr;
  bool done = false;
  vfx->PlayStartVfx([&](engine::GameObject* o) { banner = o; }, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return banner != nullptr; }, 10));
  auto* group = banner->GetComponent<engine::ui::CanvasGroup>();
  // Two steps are about 0.07 s, still within the slide; 15 more, half a second, reach the hold.
  Step(2);
  EXPECT_LT(banner->transform().LocalPosition().x, -100);  // still coming in from the left
  Step(15);                                                // in the hold
  EXPECT_NEAR(banner->transform().LocalPosition().x, 0, 1e-3);
  EXPECT_FLOAT_EQ(group->alpha, 1);

  // A look at the banner as the player sees it.
  engine::render::HeadlessRenderer r(1080, 1920);
  auto shot = r.Render(world);
  // A point near the left edge at half the height of 1920: the banner's colour must reach it,
  // within about 5 of 255 a channel.
  const engine::Color mid = shot->GetPixel(40, 960);
  EXPECT_NEAR(mid.r, 0xF5 / 255.0f, 0.02f);
  EXPECT_NEAR(mid.g, 0xB7 / 255.0f, 0.02f);
  EXPECT_TRUE(r.SaveScreenshot(OutputPath("vfx_start_banner.png")));

  EXPECT_FALSE(done);
  ASSERT_TRUE(StepUntil([&] { return done; }, 60));
  Step();
  EXPECT_TRUE(vfx->VfxList().empty());
}

TEST_F(VfxManagerTest, AFadeOutKeptOnScreenStaysListedUntilDestroyAll) {
  engine::GameObject* cover = nullptr;
  int completed = 0;
  // The last argument keeps the cover after the fade, so completion and removal are separate here:
  // alpha 1, completed once, still listed.
  vfx->PlayFadeOutVfx([&](engine::GameObject* o) { cover = o; }, [&] { ++completed; }, false);
  ASSERT_TRUE(StepUntil([&] { return completed == 1; }, 40));
  ASSERT_NE(cover, nullptr);
  EXPECT_FLOAT_EQ(cover->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
  Step(5);
  EXPECT_EQ(vfx->VfxList(), (std::vector<engine::GameObject*>{cover}));

  // The fade-in uses tween 1 and always goes when done.
  engine::GameObject* uncover = nullptr;
  bool faded = false;
  vfx->PlayFadeInVfx([&](engine::GameObject* o) { uncover = o; }, [&] { faded = true; });
  // The fade-out has already brought in the shared FadeVfx prefab, so the fade-in exists before
  // its call returns.
  ASSERT_NE(uncover, nullptr);
  Step(8);
  float alpha = uncover->GetComponent<engine::ui::CanvasGroup>()->alpha;
  EXPECT_GT(alpha, 0.05f);
  EXPECT_LT(alpha, 0.95f);
  ASSERT_TRUE(StepUntil([&] { return faded; }, 30));
  Step();
  EXPECT_EQ(vfx->VfxList(), (std::vector<engine::GameObject*>{cover}));

  engine::Ref<engine::GameObject> ref(cover);
  vfx->DestroyAll();
  Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(vfx->VfxList().empty());
  EXPECT_EQ(completed, 1);
}

TEST_F(VfxManagerTest, ParticleEffectsEndWhenTheirParticlesStop) {
  int completed = 0;
  engine::GameObject* burst = nullptr;
  vfx->PlayParticleVfx(
      "Burst", {300, 400, 0}, [&](engine::GameObject* o) { burst = o; }, [&] { ++completed; });
  ASSERT_TRUE(StepUntil([&] { return burst != nullptr; }, 10));
  EXPECT_EQ(burst->Parent(), vfx->Root());
  EXPECT_NEAR(burst->transform().Position().x, 300, 1e-3);
  EXPECT_NEAR(burst->transform().Position().y, 400, 1e-3);
  engine::Ref<engine::GameObject> ref(burst);
  // Three steps are 0.1 s of the 0.3 s lifetime.
  Step(3);
  EXPECT_EQ(completed, 0);
  // The layout of later frames keeps the effect where it was put.
  engine::ui::RectTransform::Of(burst)->ForceUpdateRectTransforms();
  EXPECT_NEAR(burst->transform().Position().x, 300, 1e-3);
  EXPECT_NEAR(burst->transform().Position().y, 400, 1e-3);
  ASSERT_TRUE(StepUntil([&] { return completed == 1; }, 30));
  Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(vfx->VfxList().empty());
  Step(10);
  EXPECT_EQ(completed, 1);

  // A system that never plays stops on its first frame and completes on that frame.
  int still = 0;
  vfx->PlayParticleVfx("Still", {}, {}, [&] { ++still; });
  ASSERT_TRUE(StepUntil([&] { return still == 1; }, 10));
  vfx->PlayParticleVfx("Still", {}, {}, [&] { ++still; });  // cached: created within the call
  // The object exists already, but its end is noticed in the next step and not inside the play
  // call.
  EXPECT_EQ(still, 1);
  Step();
  EXPECT_EQ(still, 2);
}

TEST_F(VfxManagerTest, DestroyAllEndsPlayingEffectsWithoutTheirCompletions) {
  int completed = 0;
  engine::GameObject* burst = nullptr;
  vfx->PlayParticleVfx(
      "Burst", {}, [&](engine::GameObject* o) { burst = o; }, [&] { ++completed; });
  ASSERT_TRUE(StepUntil([&] { return burst != nullptr; }, 10));
  engine::GameObject* plain = nullptr;
  vfx->PlayParticleVfx(
      "Plain", {}, [&](engine::GameObject* o) { plain = o; }, [&] { ++completed; });
  bool banner = false;
  vfx->PlayStartVfx({}, [&] { banner = true; });
  // All three have to be listed before the long wait, or a late start could outlive it.
  ASSERT_TRUE(StepUntil([&] { return plain != nullptr && vfx->VfxList().size() == 3; }, 10));
  Step(60);  // the plain one has no particle system: it never ends by itself
  engine::Ref<engine::GameObject> plainRef(plain);
  EXPECT_TRUE(plainRef);
  EXPECT_EQ(vfx->VfxList(), (std::vector<engine::GameObject*>{plain}));
  // The burst and the first banner have completed by now, so both markers start anew. banner is
  // cleared after the play call below, which is still early enough, since that completion could
  // only come steps later.
  completed = 0;

  // Both names are cached by now, so these effects are already playing when DestroyAll runs rather
  // than waiting for a load.
  vfx->PlayParticleVfx("Burst", {}, {}, [&] { ++completed; });
  vfx->PlayStartVfx({}, [&] { banner = true; });
  banner = false;
  vfx->DestroyAll();
  Step(60);
  EXPECT_FALSE(plainRef);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(banner);
  EXPECT_TRUE(vfx->VfxList().empty());
}

TEST_F(VfxManagerTest, AMissingEffectCreatesNothingAndCallsNothing) {
  bool called = false;
  // Two ways to fail: an address the content service was not given, and a known one whose load is
  // made to fail.
  vfx->PlayParticleVfx(
      "Nowhere", {}, [&](engine::GameObject*) { called = true; }, [&] { called = true; });
  content->FailLoad("Vfx/FadeVfx.prefab");
  vfx->PlayFadeOutVfx([&](engine::GameObject*) { called = true; }, [&] { called = true; });
  Step(20);
  EXPECT_FALSE(called);
  EXPECT_TRUE(vfx->VfxList().empty());
  EXPECT_FALSE(vfx->IsCached("Nowhere"));
  // Null has to be accepted; getting past this line is the whole check.
  vfx->Delete(nullptr);
}

}  // namespace
