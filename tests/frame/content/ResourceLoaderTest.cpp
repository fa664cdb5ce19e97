/*
 * Checks asynchronous loading of one asset by address and of several by label, with the template
 * argument naming the wanted type. Tests register assets in the fake service, start a load and
 * step the world, because results arrive on a later step. A missing address or an asset of another
 * type counts as a failure: the success callback stays silent and the failure callback, if given,
 * runs.
 */
#include "frame/ContentTestWorld.h"
#include "frame/content/ContentAssets.h"
#include "frame/content/ContentSource.h"
#include "frame/content/ResourceLoader.h"

using platform::ContentAssetType;

using ResourceLoaderTest = ContentTestWorld;

TEST_F(ResourceLoaderTest, AMissingAddressLogsItsEndAndNeverCallsBack) {
  // Both loads share called, so it stays false only if neither reports success.
  bool called = false, failed = false;
  ResourceLoader::LoadAssetAsync<TextAsset>("RLTColorData",
                                            [&](std::shared_ptr<TextAsset>) { called = true; });
  ResourceLoader::LoadAssetAsync<TextAsset>(
      "RLTColorData", [&](std::shared_ptr<TextAsset>) { called = true; }, [&] { failed = true; });
  Step(3);
  EXPECT_FALSE(called);
  EXPECT_TRUE(failed);
  // One line per load: the form without a failure callback logs its end too, and for that form the
  // line is the only trace of the failure.
  EXPECT_EQ(std::count(log.begin(), log.end(), "LoadAsync OnComplete path:RLTColorData"), 2);
}

TEST_F(ResourceLoaderTest, CallsBackBeforeTheClosingLogLine) {
  content->AddAddress("RLTColorData", Asset("RLTColorData", ContentAssetType::Data, "[1,2]"));
  std::shared_ptr<TextAsset> got;
  ResourceLoader::LoadAssetAsync<TextAsset>("RLTColorData", [&](std::shared_ptr<TextAsset> t) {
    got = t;
    // Writing into the same log as the loader puts both events in one sequence, so their order can
    // be compared.
    log.push_back("callback");
  });
  EXPECT_FALSE(got);  // never inside the call
  Step(2);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->text, "[1,2]");
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "LoadAsync OnComplete path:RLTColorData"}));
}

TEST_F(ResourceLoaderTest, AnAssetOfAnotherTypeIsAFailedLoad) {
  // The address looks like a picture, but the registered type is Data. The type decides, so the
  // Sprite load fails.
  content->AddAddress("Background/x.png", Asset("x", ContentAssetType::Data, "text"));
  bool called = false, failed = false;
  ResourceLoader::LoadAssetAsync<engine::render::Sprite>(
      "Background/x.png", [&](auto) { called = true; }, [&] { failed = true; });
  Step(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(failed);
}

TEST_F(ResourceLoaderTest, LabelsLoadOnlyTheirAssetsOfTheWantedTypeInOrder) {
  // The names are registered as b, t, a. The result "b, a" shows that registration order is kept
  // rather than sorted, and that the template in between is skipped without failing the rest.
  content->AddLabelAsset("Mixed", Asset("b", ContentAssetType::Data, "2"));
  content->AddLabelAsset("Mixed", TemplateAsset("t"));
  content->AddLabelAsset("Mixed", Asset("a", ContentAssetType::Data, "1"));
  std::vector<std::string> texts;
  ResourceLoader::LoadAssetsAsync<TextAsset>("Mixed",
                                             [&](std::vector<std::shared_ptr<TextAsset>> list) {
                                               for (auto& t : list)
                                                 texts.push_back(t->name + "=" + t->text);
                                             });
  Step(2);
  EXPECT_EQ(texts, (std::vector<std::string>{"b=2", "a=1"}));
  EXPECT_TRUE(Logged("LoadAsync OnComplete"));
}

// The packaged background through the real service, decoded as a sprite of its native size.
TEST_F(ResourceLoaderTest, PackagedPictureLoadsAsASprite) {
  ContentSource::UseContentUrl("");
  std::shared_ptr<engine::render::Sprite> sprite;
  ResourceLoader::LoadAssetAsync<engine::render::Sprite>(
      "Background/BG_16_a.png", [&](std::shared_ptr<engine::render::Sprite> s) { sprite = s; });
  // The real service needs no fixed number of steps, so the test waits for the sprite itself, up
  // to the limit.
  ASSERT_TRUE(StepUntil([&] { return sprite != nullptr; }, 10));
  EXPECT_EQ(sprite->name, "BG_16_a");
  ASSERT_TRUE(sprite->texture);
  EXPECT_EQ(sprite->texture->Width(), 1080);
  EXPECT_EQ(sprite->texture->Height(), 1920);
}
