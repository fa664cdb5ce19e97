/*
 * Checks that a template turns a builder's name into a new object tree on each call, and that a
 * descriptor is accepted only with the right asset type and a builder entry. The fixture registers
 * one builder for both tests: the first runs it twice under the same parent, the second reads its
 * name back from a descriptor.
 */
#include "frame/ContentTestWorld.h"
#include "frame/scenes/Template.h"

namespace {

struct Label : engine::Behaviour {
  std::string text;
  std::string seenInAwake;
  void Awake() override { seenInAwake = text; }
};

struct TemplateTest : ContentTestWorld {
  TemplateTest() {
    TemplateRegistry::Register("TestLabel", [](engine::GameObject* parent) {
      auto* root = engine::GameObject::Create("TestLabel", parent);
      auto* label = engine::GameObject::Create("Text", root)->AddComponent<Label>();
      // This comes after AddComponent, yet Awake has to find it: seenInAwake would stay empty if
      // the hook ran before this line.
      label->text = "set by the builder";
      return root;
    });
  }
};

}  // namespace

TEST_F(TemplateTest, InstantiateBuildsAFreshTreeWhoseHooksSeeTheBuildersValues) {
  Template t("TestLabel", "TestLabel");
  auto* parent = engine::GameObject::Create("Parent");
  engine::GameObject* a = t.Instantiate(parent);
  engine::GameObject* b = t.Instantiate(parent);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Parent(), parent);
  auto* label = a->Find("Text")->GetComponent<Label>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->seenInAwake, "set by the builder");
}

TEST_F(TemplateTest, DescriptorsNameTheirBuilderAndUnknownBuildersGiveNothing) {
  auto t = Template::FromContent(TemplateAsset("BQShareView", "TestLabel"));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Name(), "BQShareView");
  EXPECT_EQ(t->Builder(), "TestLabel");
  EXPECT_FALSE(Template::FromContent(Asset("Broken", platform::ContentAssetType::Template, "{}")));
  // The JSON does name a registered builder, so only the Sound type can be the reason for the
  // refusal.
  EXPECT_FALSE(Template::FromContent(
      Asset("Clip", platform::ContentAssetType::Sound, "{\"builder\":\"TestLabel\"}")));

  Template missing("Missing", "NoSuchBuilder");
  EXPECT_EQ(missing.Instantiate(), nullptr);
  EXPECT_TRUE(Logged("Template Missing: no builder NoSuchBuilder"));
}
