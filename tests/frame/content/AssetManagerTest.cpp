/*
 * Checks how AssetManager loads assets by label, finds them again by name or type, and loads
 * fonts. Most tests fill a fake content source, start a load and step the world until its callback
 * sets a flag; the last one does the same with the packaged content. The manager keeps one list
 * per label, and a lookup by name goes through the labels in the order of their first load, which
 * decides between assets of equal name. The calls recorded by the fake source show what was
 * requested and when.
 */
#include "frame/ContentTestWorld.h"
#include "frame/content/AssetManager.h"
#include "frame/content/ContentSource.h"

using common::AssetManager;
using common::FontAssetType;
using platform::ContentAssetType;

namespace {

// A sound clip as a game would take it from a sound label.
struct TestClip {
  std::string name;
  static std::shared_ptr<TestClip> FromContent(const platform::ContentAsset& a) {
    // Null makes the typed load leave the asset out, so a template under a sound label does not
    // end up among the clips.
    if (a.entry.type != ContentAssetType::Sound) return nullptr;
    return std::make_shared<TestClip>(TestClip{a.entry.name});
  }
};

struct AssetManagerTest : ContentTestWorld {
  AssetManager* manager = AddManager<AssetManager>("AssetManager");

  // The asset type is a template argument, so the flag has to choose between two calls. The result
  // is whether the completion callback came within the limit given to StepUntil; a failed load
  // does not run that callback and so gives false.
  bool Load(const std::string& label, bool templates = true) {
    bool done = false;
    if (templates)
      manager->LoadAssetByLabel<Template>(label, [&] { done = true; });
    else
      manager->LoadAssetByLabel<TestClip>(label, [&] { done = true; });
    StepUntil([&] { return done; }, 10);
    return done;
  }
  // The label must have been loaded, because the manager returns null for an unknown one and the
  // result is dereferenced here.
  std::vector<std::string> Names(const std::string& label) {
    std::vector<std::string> out;
    for (const auto& o : *manager->GetAssetsByLabel(label)) out.push_back(o.Name());
    return out;
  }
};

}  // namespace

// Both labels hold an asset named "Dup" with different builders, so the builder returned by a
// lookup shows which label comes first.
TEST_F(AssetManagerTest, LabelsKeepTheOrderOfTheirFirstLoad) {
  content->AddLabelAsset("CommonPrefabs", TemplateAsset("PlayerIconScrollView"));
  content->AddLabelAsset("CommonPrefabs", TemplateAsset("Dup", "CommonBuilder"));
  content->AddLabelAsset("BQPrefabs", TemplateAsset("BQGameMainView"));
  content->AddLabelAsset("BQPrefabs", TemplateAsset("Dup", "BQBuilder"));
  ASSERT_TRUE(Load("CommonPrefabs"));
  ASSERT_TRUE(Load("BQPrefabs"));
  EXPECT_EQ(Names("BQPrefabs"), (std::vector<std::string>{"BQGameMainView", "Dup"}));
  EXPECT_TRUE(Logged("loaded asset:BQGameMainView"));
  // A reload replaces the list but keeps the label's place ahead of later labels.
  ASSERT_TRUE(Load("CommonPrefabs"));
  // If the reload had moved its label to the end, this lookup would find BQBuilder.
  EXPECT_EQ(manager->GetAssetByName("Dup")->Builder(), "CommonBuilder");
  EXPECT_EQ(manager->GetAssetByName("BQGameMainView")->Name(), "BQGameMainView");
  EXPECT_EQ(Names("CommonPrefabs"), (std::vector<std::string>{"PlayerIconScrollView", "Dup"}));
  // The repeated entry shows that a reload asks the content source again instead of reusing the
  // list it has.
  EXPECT_EQ(content->Calls(), (std::vector<std::string>{"labels:CommonPrefabs", "labels:BQPrefabs",
                                                        "labels:CommonPrefabs"}));
  EXPECT_EQ(manager->GetAssetByName("Missing"), nullptr);
}

// The sound label is loaded first and has an object of the wanted name, but one that is no
// template, so the search moves on. It ends at "First", and the equally named asset under "Second"
// is not reached.
TEST_F(AssetManagerTest, GetAssetByNamePrefersTheFirstLabelAndSkipsLabelsWhoseObjectIsNoTemplate) {
  content->AddLabelAsset("BQSounds", Asset("Shared", ContentAssetType::Sound));
  content->AddLabelAsset("First", TemplateAsset("Shared", "FirstBuilder"));
  content->AddLabelAsset("Second", TemplateAsset("Shared", "SecondBuilder"));
  ASSERT_TRUE(Load("BQSounds", false));
  ASSERT_TRUE(Load("First"));
  ASSERT_TRUE(Load("Second"));
  auto t = manager->GetAssetByName("Shared");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Builder(), "FirstBuilder");
}

// Tells three answers apart: none for a label not yet loaded, a filled list for the type it was
// loaded as, and an empty list for another type.
TEST_F(AssetManagerTest, TypedListsAreNoneForUnloadedLabelsAndEmptyWithoutThatType) {
  content->AddLabelAsset("BQSounds", Asset("quiz_input", ContentAssetType::Sound));
  content->AddLabelAsset("BQSounds", TemplateAsset("NotAClip"));
  EXPECT_FALSE(manager->GetAssetsByLabel<TestClip>("BQSounds"));
  EXPECT_EQ(manager->GetAssetsByLabel("BQSounds"), nullptr);
  ASSERT_TRUE(Load("BQSounds", false));
  auto clips = manager->GetAssetsByLabel<TestClip>("BQSounds");
  ASSERT_TRUE(clips);
  ASSERT_EQ(clips->size(), 1u);  // a sound load takes only the clips
  EXPECT_EQ((*clips)[0]->name, "quiz_input");
  // The content does have a template under this label, but the label was loaded as clips, so the
  // manager holds none.
  auto templates = manager->GetAssetsByLabel<Template>("BQSounds");
  ASSERT_TRUE(templates);
  EXPECT_TRUE(templates->empty());
}

TEST_F(AssetManagerTest, AFailedLabelLoadCallsOnlyItsFailureCallback) {
  content->AddLabelAsset("BQPrefabs", TemplateAsset("BQGameMainView"));
  ASSERT_TRUE(Load("BQPrefabs"));
  // The label is already loaded, so this failure hits a reload. The list from the first load must
  // survive it.
  content->FailLoad("BQPrefabs");
  bool completed = false, failed = false;
  manager->LoadAssetByLabel<Template>(
      "BQPrefabs", [&] { completed = true; }, [&] { failed = true; });
  Step(3);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Names("BQPrefabs"), std::vector<std::string>{"BQGameMainView"});
}

// Four fonts are asked for: None is passed over without a request, and the Odibee font has no
// address in the fake content, so its load fails. The other two must still be registered and the
// completion callback must still run.
TEST_F(AssetManagerTest, FontsLoadOneAfterAnotherAndAFailedOneIsSkipped) {
  auto font = [](std::string name) {
    return Asset(std::move(name), ContentAssetType::Font,
                 R"({"file": "NotoSansCJK-Regular.ttc", "family": "Noto Sans CJK JP"})");
  };
  content->AddAddress("NotoSansJP-Regular SDF", font("NotoSansJP-Regular SDF"));
  content->AddAddress("GenJyuuGothic-Medium SDF", font("GenJyuuGothic-Medium SDF"));
  std::vector<FontAssetType> registered;
  auto c = manager->OnFontAssetLoaded().Connect(
      [&](FontAssetType t, std::shared_ptr<FontAsset>) { registered.push_back(t); });
  bool done = false;
  manager->LoadTmpFont(
      {FontAssetType::NotoSansJP_Regular_SDF, FontAssetType::None,
       FontAssetType::OdibeeSans_Regular_SDF, FontAssetType::GenJyuuGothic_Medium_SDF},
      [&] { done = true; });
  // Checked before any step: the first font is requested within the call, and the others wait for
  // their turn.
  EXPECT_EQ(content->Calls(), std::vector<std::string>{"load:NotoSansJP-Regular SDF"});
  ASSERT_TRUE(StepUntil([&] { return done; }, 20));
  EXPECT_EQ(content->Calls(),
            (std::vector<std::string>{"load:NotoSansJP-Regular SDF", "load:OdibeeSans-Regular SDF",
                                      "load:GenJyuuGothic-Medium SDF"}));
  // The signal fires for a font that has loaded, so the failed one is absent here and its lookup
  // below gives null.
  EXPECT_EQ(registered, (std::vector<FontAssetType>{FontAssetType::NotoSansJP_Regular_SDF,
                                                    FontAssetType::GenJyuuGothic_Medium_SDF}));
  EXPECT_TRUE(Logged("font load failed:OdibeeSans-Regular SDF"));
  EXPECT_EQ(manager->GetFontAsset(FontAssetType::GenJyuuGothic_Medium_SDF)->source.file,
            "NotoSansCJK-Regular.ttc");
  EXPECT_EQ(manager->GetFontAsset(FontAssetType::OdibeeSans_Regular_SDF), nullptr);
}

// With nothing to request, the callback runs before the call returns. Each of the two calls adds
// one, and no step is made.
TEST_F(AssetManagerTest, NoFontsToLoadCompletesAtOnce) {
  int done = 0;
  manager->LoadTmpFont({}, [&] { ++done; });
  manager->LoadTmpFont({FontAssetType::None}, [&] { ++done; });
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(content->Calls().empty());
}

// The packaged content, through the real service: the buzzer quiz's labels in catalog order.
TEST_F(AssetManagerTest, PackagedLabelsLoadTheirAssetsInCatalogOrder) {
  ContentSource::UseContentUrl("");
  ASSERT_TRUE(Load("CommonPrefabs"));
  ASSERT_TRUE(Load("BQPrefabs"));
  bool sounds = false;
  // Called directly because the Load helper handles just Template and TestClip, while this test
  // needs real audio clips.
  manager->LoadAssetByLabel<engine::audio::AudioClip>("BQSounds", [&] { sounds = true; });
  ASSERT_TRUE(StepUntil([&] { return sounds; }, 10));
  EXPECT_EQ(Names("CommonPrefabs"),
            (std::vector<std::string>{"PlayerIconScrollView", "TMPMaterialPresetManager"}));
  EXPECT_EQ(Names("BQPrefabs"),
            (std::vector<std::string>{"BQTitleLoadingView", "BQRuleSettingView", "BQHowToPlayView",
                                      "BQGameStartView", "BQGameMainView", "BQGameStandbyView",
                                      "BQGameResult", "BQMyScoreInfoView", "ShareController"}));
  EXPECT_EQ(Names("BQSounds"),
            (std::vector<std::string>{"quiz_question", "quiz_answer", "quiz_input", "quiz_correct",
                                      "quiz_incorrect"}));
  // An asset's name and its builder can differ, and the lookup goes by the name.
  EXPECT_EQ(manager->GetAssetByName("ShareController")->Builder(), "BQShareController");
  auto clips = manager->GetAssetsByLabel<engine::audio::AudioClip>("BQSounds");
  ASSERT_TRUE(clips);
  ASSERT_EQ(clips->size(), 5u);
  EXPECT_EQ((*clips)[2]->name, "quiz_input");
  // The length comes from the loaded sound, so a clip with the right name but no sound data would
  // not pass; the tolerance is a hundredth around 0.15.
  EXPECT_NEAR((*clips)[2]->length(), 0.15, 0.01);
}
