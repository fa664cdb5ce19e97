/*
 * Checks how the display language is chosen and how texts reach callers, frame helpers and labels.
 * The language comes from a forced setting or from the device, is narrowed to the languages the
 * master lists, and then selects the column that a key is read from. Tests steer it through
 * DeviceLanguage::SetOverride and the manager's Init. Several tests leave out the manager or its
 * master on purpose, to pin down what is shown then.
 */
#include "TextFixture.h"
#include "frame/util/Util.h"
#include "ui/text/Translation.h"
#include "ui/text/TranslationManager.h"
#include "ui/text/TranslationText.h"

using common::TranslationManager;

using TranslationManagerTest = TextWorld;

TEST_F(TranslationManagerTest, DisplayLanguageIsTheForcedOrSystemLanguageNarrowedToTheTables) {
  struct Case {
    bool force;
    SystemLanguage forced, device, defaultLanguage;
    std::vector<SystemLanguage> listed;
    SystemLanguage expected;
  };
  // Unknown plays the part of a language other than the two in the tables.
  const auto ja = SystemLanguage::Japanese, en = SystemLanguage::English,
             other = SystemLanguage::Unknown;
  // Reading a row: in the last one Unknown is forced, but only Japanese is listed, so the Japanese
  // default is expected. In the row before it Unknown is itself listed, so it is kept and the
  // default is not used.
  const Case cases[] = {
      {false, en, ja, en, {ja, en}, ja},               // a Japanese phone
      {true, en, ja, en, {ja, en}, en},                // forced English on a Japanese phone
      {true, ja, en, en, {ja, en}, ja},                // forced Japanese
      {false, en, other, en, {ja, en}, en},            // unlisted: the default
      {false, en, other, ja, {ja, en}, ja},            // unlisted with a Japanese default
      {false, en, other, en, {ja, en, other}, other},  // listed: its own (reads English)
      {true, other, ja, ja, {ja}, ja},                 // forced but unlisted
  };
  auto* manager = AddTranslationManager(nullptr);
  for (const Case& c : cases) {
    // No tables are needed, because this test checks the chosen language and looks up no text.
    manager->_translationMaster = Master({}, c.defaultLanguage, c.listed);
    common::DeviceLanguage::SetOverride(c.device);
    // Runs after the row's master and device language are in place, so that leftovers from the
    // previous row cannot decide the result.
    manager->Init(c.force, c.forced);
    EXPECT_EQ(manager->Language(), c.expected)
        << c.force << " " << static_cast<int>(c.forced) << " " << static_cast<int>(c.device);
  }
}

TEST_F(TranslationManagerTest, LooksUpForcedAndSystemLanguageTexts) {
  auto* manager = AddTranslationManager(CommonMaster());
  EXPECT_FALSE(manager->UseForceLanguage());
  EXPECT_EQ(manager->ForceLanaguage(), SystemLanguage::English);
  // Changed after the manager was added and without a call to Init: the next lookup must still
  // follow the device.
  common::DeviceLanguage::SetOverride(SystemLanguage::Japanese);
  EXPECT_EQ(manager->GetTranslation("common_close"), "閉じる");
  manager->Init(true, SystemLanguage::English);
  EXPECT_EQ(manager->GetTranslation("common_close"), "Close");
  // A language named in the call wins over the forced one, which is still English here.
  EXPECT_EQ(manager->GetTranslationWithLanguage("common_close", SystemLanguage::Japanese),
            "閉じる");
  EXPECT_EQ(manager->GetTranslation("no_such_key"), "key not found");
  // English is still forced, so this reads the English column directly; it does not show a
  // fallback from the empty Japanese text.
  EXPECT_EQ(manager->GetTranslation("empty_ja"), "only English");
}

TEST_F(TranslationManagerTest, FormatsAKeyWithArguments) {
  auto* manager = AddTranslationManager(CommonMaster());
  // Nothing is forced yet, so the English device set in SetUp picks the English pattern.
  EXPECT_EQ(manager->GetTranslation("greeting", {"Aki"}), "Hello, Aki");
  manager->Init(true, SystemLanguage::Japanese);
  EXPECT_EQ(manager->GetTranslation("greeting", {"あき"}), "あきさん、こんにちは");
  // Too few arguments keep the place as written rather than failing.
  EXPECT_EQ(manager->GetTranslation("greeting", {}), "{0}さん、こんにちは");
}

TEST_F(TranslationManagerTest, WithoutAMasterEveryTextSaysSo) {
  auto* manager = AddTranslationManager(nullptr);
  EXPECT_EQ(manager->GetTranslation("common_close"), "translationMaster is null");
  // The form with arguments returns the same fixed text, with nothing filled in.
  EXPECT_EQ(manager->GetTranslation("greeting", {"x"}), "translationMaster is null");
}

TEST_F(TranslationManagerTest, FrameHelpersTranslateThroughTheManager) {
  auto master = Master({Table("t", R"({"data":[{"key":"common_rank1","ja":"位","en":"st"},
                                                {"key":"common_rank456","ja":"位","en":"th"}]})")});
  auto* manager = AddTranslationManager(master);
  manager->Init(true, SystemLanguage::Japanese);
  EXPECT_EQ(common::Util::GetRankingText(1), "位");
  // Rank 5 is served by the shared key common_rank456. Passing true asks for English even though
  // Japanese is forced, hence "th" and not "位".
  EXPECT_EQ(common::Util::GetRankingText(5, true), "th");
  // Follows the forced Japanese, not the English device.
  EXPECT_EQ(common::Util::LanguageToTranslationKey(), "ja");
}

TEST_F(TranslationManagerTest, TranslationTextFollowsTheDisplayLanguage) {
  common::TranslationText text{"日本語", "English"};
  common::DeviceLanguage::SetOverride(SystemLanguage::Japanese);
  EXPECT_EQ(text.GetText(), "日本語");  // no manager: the system language
  auto* manager = AddTranslationManager(CommonMaster());
  // From here the manager decides: forced English beats the Japanese device that gave the first
  // result.
  manager->Init(true, SystemLanguage::English);
  EXPECT_EQ(text.GetText(), "English");
  EXPECT_EQ(text.GetText(SystemLanguage::Japanese), "日本語");
  // A language other than the two held by the text reads as English.
  EXPECT_EQ(text.GetText(SystemLanguage::Unknown), "English");
}

TEST_F(TranslationManagerTest, LabelWithoutAManagerKeepsItsDesignedText) {
  auto* go = LabelObject("label");
  go->GetComponent<engine::ui::Text>()->SetText("designed");
  auto* t = go->AddComponent<common::Translation>();
  // With no manager to resolve the key, the label must keep its text and not show an error string.
  t->SetTranslation("common_close");
  EXPECT_EQ(go->GetComponent<engine::ui::Text>()->text(), "designed");
}

TEST_F(TranslationManagerTest, LabelShowsItsKeyFormattedOnlyWithArguments) {
  AddTranslationManager(CommonMaster());
  auto* go = LabelObject("label");
  auto* text = go->GetComponent<engine::ui::Text>();
  auto* t = go->AddComponent<common::Translation>();
  t->SetTranslation("greeting", {"Mia"});
  EXPECT_EQ(text->text(), "Hello, Mia");
  // Arguments are not carried over from the previous call: without them the pattern appears
  // unformatted, so "Mia" is gone.
  t->SetTranslation("greeting");
  EXPECT_EQ(text->text(), "Hello, {0}");
  t->SetTranslation("");  // an empty key leaves the text
  EXPECT_EQ(text->text(), "Hello, {0}");
}

TEST_F(TranslationManagerTest, TemplateLabelsFillWhenTheyWakeAndFollowALanguageSwitch) {
  auto* manager = AddTranslationManager(CommonMaster());
  engine::GameObject* go = nullptr;
  {
    engine::World::BuildScope build(world);
    go = LabelObject("label");
    // The key is set while the build scope is open, so it is already there when the label wakes
    // and fills itself; SetTranslation is not called.
    go->AddComponent<common::Translation>()->_key = "common_close";
  }
  auto* text = go->GetComponent<engine::ui::Text>();
  EXPECT_EQ(text->text(), "Close");
  // Nothing is called on the label afterwards: Init alone must refresh labels that already show a
  // text.
  manager->Init(true, SystemLanguage::Japanese);
  EXPECT_EQ(text->text(), "閉じる");
}

TEST_F(TranslationManagerTest, ApplyKeyReadsThePackageTablesWithoutAManager) {
  auto* go = LabelObject("label");
  auto* t = go->AddComponent<common::Translation>();
  t->_key = "common_close";
  common::DeviceLanguage::SetOverride(SystemLanguage::Japanese);
  // This test builds neither a manager nor a master, so ApplyKey has to get the table on its own
  // and pick the column by device language.
  t->ApplyKey();
  EXPECT_EQ(go->GetComponent<engine::ui::Text>()->text(), "閉じる");
}
