/*
 * Covers how fonts and material presets reach text labels. Fonts enter the registry directly or
 * through the asset manager's event, and accepted registrations raise a listener; labels answer
 * that and the language event by choosing their font again. A preset then styles the same label
 * with a colour and an outline. LabelFonts sets up the translation manager and the registry, the
 * sources of both events, for the tests that share them.
 */
#include "TextFixture.h"
#include "frame/content/AssetManager.h"
#include "ui/text/AdjustMaterialPreset.h"
#include "ui/text/AdjustTMPAssets.h"
#include "ui/text/KitManagers.h"
#include "ui/text/TMPAssetManager.h"
#include "ui/text/TMPMaterialPresetManager.h"

using common::AdjustTMPAssets;
using common::FontAssetType;
using common::TMPAssetManager;
using MaterialType = common::TMPMaterialPresetTable::GenJyuuGothicMaterialType;

using FontAssets = TextWorld;

TEST_F(FontAssets, FirstRegistrationWinsAndEveryRegistrationRaisesTheListener) {
  auto* registry = AddFontRegistry();
  int raised = 0;
  auto c = registry->FontUpdateListener().Connect([&] { ++raised; });
  registry->SetFontAsset(FontAssetType::GenJyuuGothic_Medium_SDF, Font("first"));
  registry->SetFontAsset(FontAssetType::GenJyuuGothic_Medium_SDF, Font("second"));
  registry->SetFontAsset(FontAssetType::NotoSansJP_Regular_SDF, nullptr);
  // The repeated registration keeps the first font and still raises; the null one neither
  // registers nor raises. Three calls therefore give two.
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(registry->GetFontAsset(FontAssetType::GenJyuuGothic_Medium_SDF)->name, "first");
  EXPECT_TRUE(registry->IsExistsFontAsset(FontAssetType::GenJyuuGothic_Medium_SDF));
  EXPECT_FALSE(registry->IsExistsFontAsset(FontAssetType::NotoSansJP_Regular_SDF));
  EXPECT_EQ(registry->GetSpriteAsset(TMPAssetManager::SpriteAssetType::Emoji_google_apple),
            nullptr);
}

TEST_F(FontAssets, TakesEachFontTheAssetManagerLoads) {
  auto* registry = AddFontRegistry();
  auto* assets = managers->AddComponent<common::AssetManager>();
  Step();  // the registry finds the asset manager that came after it
  // Raising the event by hand stands for a finished load; the registry files the font under the
  // type it carries.
  assets->OnFontAssetLoaded().Invoke(FontAssetType::OdibeeSans_Regular_SDF,
                                     Font("OdibeeSans-Regular SDF"));
  ASSERT_TRUE(registry->IsExistsFontAsset(FontAssetType::OdibeeSans_Regular_SDF));
  EXPECT_EQ(registry->GetFontAsset(FontAssetType::OdibeeSans_Regular_SDF)->name,
            "OdibeeSans-Regular SDF");
}

struct LabelFonts : TextWorld {
  common::TranslationManager* translation = nullptr;
  TMPAssetManager* registry = nullptr;
  void SetUp() override {
    TextWorld::SetUp();
    translation = AddTranslationManager(CommonMaster());
    registry = AddFontRegistry();
  }
  // Both types are set before the build scope closes, so the label wakes with its choice of fonts
  // made. With English, other is used, and None there falls back to ja.
  AdjustTMPAssets* FontLabel(FontAssetType ja, FontAssetType other) {
    engine::World::BuildScope build(world);
    auto* adjust = LabelObject("label")->AddComponent<AdjustTMPAssets>();
    adjust->_fontAssetType = ja;
    adjust->_fontAssetTypeEng = other;
    return adjust;
  }
  std::string FontOf(AdjustTMPAssets* a) {
    return a->gameObject()->GetComponent<engine::ui::Text>()->font();
  }
};

TEST_F(LabelFonts, LabelsFollowFontRegistrationsAndLanguageSwitches) {
  translation->Init(true, SystemLanguage::Japanese);
  auto* a =
      FontLabel(FontAssetType::GenJyuuGothic_Medium_SDF, FontAssetType::OdibeeSans_Regular_SDF);
  auto* b = FontLabel(FontAssetType::NotoSansJP_Regular_SDF, FontAssetType::None);
  std::string designed = FontOf(a);
  registry->SetFontAsset(FontAssetType::OdibeeSans_Regular_SDF, Font("OdibeeSans-Regular SDF"));
  EXPECT_EQ(FontOf(a), designed);  // the Japanese font is not there yet
  registry->SetFontAsset(FontAssetType::GenJyuuGothic_Medium_SDF, Font("GenJyuuGothic-Medium SDF"));
  registry->SetFontAsset(FontAssetType::NotoSansJP_Regular_SDF, Font("NotoSansJP-Regular SDF"));
  EXPECT_EQ(FontOf(a), "GenJyuuGothic-Medium SDF");
  EXPECT_EQ(FontOf(b), "NotoSansJP-Regular SDF");

  translation->Init(true, SystemLanguage::English);
  // The switch alone changes the font: no registration happens after it, so the label must also
  // listen to the language.
  EXPECT_EQ(FontOf(a), "OdibeeSans-Regular SDF");
  EXPECT_EQ(FontOf(b), "NotoSansJP-Regular SDF");  // no English font: the same in every language
  translation->Init(true, SystemLanguage::Japanese);
  EXPECT_EQ(FontOf(a), "GenJyuuGothic-Medium SDF");
}

TEST_F(LabelFonts, ADestroyedLabelStopsListening) {
  // Other objects may listen as well, so the counts are compared with those before the label.
  size_t fontListeners = registry->FontUpdateListener().Count();
  size_t languageListeners = translation->OnLanguageChanged().Count();
  auto* a = FontLabel(FontAssetType::GenJyuuGothic_Medium_SDF, FontAssetType::None);
  ASSERT_EQ(registry->FontUpdateListener().Count(), fontListeners + 1);
  ASSERT_EQ(translation->OnLanguageChanged().Count(), languageListeners + 1);
  // The label has one listener on each event, and both have to go with it: one left behind would
  // be called for an object that is gone.
  engine::DestroyImmediate(a->gameObject());
  EXPECT_EQ(registry->FontUpdateListener().Count(), fontListeners);
  EXPECT_EQ(translation->OnLanguageChanged().Count(), languageListeners);
  // Raising both afterwards reaches no label that has gone.
  registry->SetFontAsset(FontAssetType::GenJyuuGothic_Medium_SDF, Font("GenJyuuGothic-Medium SDF"));
  translation->Init(true, SystemLanguage::Japanese);
}

TEST_F(LabelFonts, MaterialPresetsStyleTheLabelAndClearWithoutTheirManager) {
  common::RegisterTextTemplates();
  auto* presets = common::TMPMaterialPresetManager::Build(managers)
                      ->GetComponent<common::TMPMaterialPresetManager>();
  auto* a = FontLabel(FontAssetType::GenJyuuGothic_Medium_SDF, FontAssetType::None);
  auto* text = a->gameObject()->GetComponent<engine::ui::Text>();
  // Set before the preset is added, so this is the colour that must come back once no preset
  // applies.
  text->SetColor(engine::Color{0.2f, 0.3f, 0.4f, 1});
  auto* preset = a->gameObject()->AddComponent<common::AdjustMaterialPreset>();
  preset->_materialType = MaterialType::Red_White;
  // The preset type was assigned after the component was added; once the font is registered the
  // preset is in force, and its face colour replaces the label's own.
  registry->SetFontAsset(FontAssetType::GenJyuuGothic_Medium_SDF, Font("GenJyuuGothic-Medium SDF"));
  ASSERT_NE(preset->AppliedMaterial(), nullptr);
  EXPECT_EQ(preset->AppliedMaterial()->name, "Red_White");
  EXPECT_GT(text->style().outlineWidth, 0);
  EXPECT_EQ(text->color(), presets->GetMaterialPreset(MaterialType::Red_White)->faceColor);

  // A table of eight presets has no Blue_White: the label loses its outline and gets its colour
  // back.
  presets->_materialPresetTable->_genJyuuGothicMaterial.resize(8);
  // Blue_White is the ninth type, index 8, and so the one entry cut off; a lookup past the end
  // gives null.
  EXPECT_EQ(presets->GetMaterialPreset(MaterialType::Blue_White), nullptr);
  preset->_materialType = MaterialType::Blue_White;
  // Assigning the type raises no event, so the label is restyled by a direct call.
  preset->SetFontMaterial(*text);
  EXPECT_EQ(preset->AppliedMaterial(), nullptr);
  EXPECT_EQ(text->style().outlineWidth, 0);
  EXPECT_EQ(text->color(), (engine::Color{0.2f, 0.3f, 0.4f, 1}));
}

TEST_F(FontAssets, TheNineDefaultPresetsAreNamedAfterTheirTypes) {
  auto table = common::TMPMaterialPresetTable::CreateDefault();
  const std::pair<MaterialType, const char*> expected[] = {
      {MaterialType::White, "White"},
      {MaterialType::White_Red, "White_Red"},
      {MaterialType::White_Black, "White_Black"},
      {MaterialType::Red_White, "Red_White"},
      {MaterialType::Yellow, "Yellow"},
      {MaterialType::Purple_White, "Purple_White"},
      {MaterialType::Text_Correct, "Text_Correct"},
      {MaterialType::Text_Incorrect, "Text_Incorrect"},
      {MaterialType::Blue_White, "Blue_White"}};
  for (auto [type, name] : expected) {
    // An ASSERT, since the next line reads through the pointer.
    ASSERT_NE(table->GetMaterialPreset(type), nullptr) << name;
    EXPECT_EQ(table->GetMaterialPreset(type)->name, name);
  }
  // Types run from 0 to 8, so 9 is the first value past the table.
  EXPECT_EQ(table->GetMaterialPreset(static_cast<MaterialType>(9)), nullptr);
}

TEST_F(FontAssets, KitManagersComeUpWithThePackageTables) {
  common::AddTextManagers(managers);
  auto* translation = common::TranslationManager::Instance();
  // Both managers can be reached through Instance, without the object they were added to.
  ASSERT_NE(translation, nullptr);
  ASSERT_NE(TMPAssetManager::Instance(), nullptr);
  translation->Init(true, SystemLanguage::Japanese);
  // No master is passed in here, unlike in LabelFonts, so the Japanese text shows that the package
  // tables were taken in.
  EXPECT_EQ(translation->GetTranslation("common_close"), "閉じる");
  EXPECT_TRUE(TemplateRegistry::Has("TMPMaterialPresetManager"));
}
