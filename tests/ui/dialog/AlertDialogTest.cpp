/*
 * Opens alert dialogs through DialogManager and follows each from its translated texts to its
 * removal. An opener returns an alert that already carries its translation keys, and the texts
 * come from the translation manager in the current language. Closing takes time: OnClickClose only
 * starts it, and the callback and the destruction follow after some frames, so tests step the
 * clock before they check either. Which set of texts an alert uses depends on whether the Japanese
 * font asset was registered before it opened. The picture tests draw the same dialogs off screen
 * and sample a few pixels.
 */
#include "DialogFixture.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/content/ContentAssets.h"
#include "ui/dialog/AlertDialog.h"
#include "ui/dialog/DialogSample.h"
#include "ui/dialog/DialogTemplates.h"
#include "ui/dialog/UIOwnerWithdrawalDialog.h"
#include "ui/text/TMPAssetManager.h"

using common::ui::dialog::AlertDialog;
using common::ui::dialog::DialogManager;

// Opener gives the manager's open methods one signature, so a table can hold them all although
// some also take a flag for the close button.
struct Alerts : DialogWorld {
  using Opener = std::function<AlertDialog*(DialogManager&, std::function<void()>)>;
  // Reads the Text on the same object as the translation component, which is the string really
  // shown, not the key.
  std::string TextOf(const engine::Ref<common::Translation>& t) {
    return t->gameObject()->GetComponent<engine::ui::Text>()->text();
  }
  // Alerts choose their text variant when they open, so call this before opening one that should
  // use the font asset. The name given here is the one the text's font() reports afterwards.
  void RegisterJapaneseFont() {
    auto font = std::make_shared<FontAsset>();
    font->name = "GenJyuuGothic-Medium SDF";
    common::TMPAssetManager::Instance()->SetFontAsset(
        common::FontAssetType::GenJyuuGothic_Medium_SDF, font);
  }
};

TEST_F(Alerts, TheFourSharedAlertsShowTheirKeysAndTheExtraCloseButtonOnlyWhenAsked) {
  struct Case {
    const char* name;
    Opener open;
    const char *title, *body;
    bool closeButton;
  };
  const Case cases[] = {
      {"owner", [](DialogManager& m, auto cb) { return m.OpenOwnerWithdrawalDialog(cb); },
       "common_ownerWithdrawalAlert_TitleText", "common_ownerWithdrawalAlert_bodyText", false},
      {"lack", [](DialogManager& m, auto cb) { return m.OpenLackOfParticipantsDialog(cb); },
       "common_alert", "common_lackOfParticipantsAlert_bodyText", false},
      {"friend", [](DialogManager& m, auto cb) { return m.OpenDisconnectPhotonDialog(true, cb); },
       "common_alert", "common_photon_disconnect", true},
      {"friend without",
       [](DialogManager& m, auto cb) { return m.OpenDisconnectPhotonDialog(false, cb); },
       "common_alert", "common_photon_disconnect", false},
      {"versus",
       [](DialogManager& m, auto cb) { return m.OpenDisconnectPhotonVersusModeDialog(false, cb); },
       "common_alert", "common_photon_disconnect_versus_mode", false},
      {"versus with",
       [](DialogManager& m, auto cb) { return m.OpenDisconnectPhotonVersusModeDialog(true, cb); },
       "common_alert", "common_photon_disconnect_versus_mode", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int closed = 0;
    AlertDialog* alert = c.open(*dialogs, [&] { ++closed; });
    ASSERT_NE(alert, nullptr);
    // Both text variants receive the keys, though only one is displayed, so both are checked in
    // each case.
    for (auto* t : {&alert->_txtTitleTranslation, &alert->_tmpTitleTranslation})
      EXPECT_EQ((*t)->Key(), c.title);
    for (auto* t : {&alert->_txtBodyTranslation, &alert->_tmpBodyTranslation})
      EXPECT_EQ((*t)->Key(), c.body);
    for (auto* t : {&alert->_txtButtonTranslation, &alert->_tmpButtonTranslation})
      EXPECT_EQ((*t)->Key(), "common_close");
    EXPECT_EQ(TextOf(alert->_txtTitleTranslation), translation->GetTranslation(c.title));
    EXPECT_EQ(TextOf(alert->_txtBodyTranslation), translation->GetTranslation(c.body));
    // The literal English word holds because the fixture overrides the device language to English
    // before the managers are created.
    EXPECT_EQ(TextOf(alert->_txtButtonTranslation), "Close");
    EXPECT_FALSE(alert->UsesFontAssetTexts());
    EXPECT_EQ(alert->_txtCloseButton->ActiveSelf(), c.closeButton);

    // The Ref turns false once the alert is destroyed; the raw pointer could not be tested for
    // that.
    engine::Ref<AlertDialog> ref(alert);
    Run(0.5);
    alert->OnClickClose();
    // Five frames are about 0.17 s, while the alert is still closing: no callback yet and the
    // object is alive. Run(0.4) adds 12 frames, and by then the callback has run once and the
    // alert is gone. This also leaves the screen clear for the next case.
    Step(5);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ref);
    Run(0.4);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ref);
  }
}

TEST_F(Alerts, FontAssetVariantOnceTheJapaneseFontIsRegistered) {
  AlertDialog* before = dialogs->OpenDisconnectPhotonDialog(true);
  EXPECT_FALSE(before->UsesFontAssetTexts());
  EXPECT_TRUE(before->_textRoot->ActiveSelf());
  RegisterJapaneseFont();
  AlertDialog* after = dialogs->OpenDisconnectPhotonDialog(true);
  EXPECT_TRUE(after->UsesFontAssetTexts());
  EXPECT_FALSE(after->_textRoot->ActiveSelf());
  // In this variant the extra close button is a separate object, so the flag passed to the opener
  // has to reach _tmpCloseButton too.
  EXPECT_TRUE(after->_tmpCloseButton->ActiveSelf());
  EXPECT_EQ(after->_tmpTitleTranslation->gameObject()->GetComponent<engine::ui::Text>()->font(),
            "GenJyuuGothic-Medium SDF");
}

TEST_F(Alerts, AnAlertOverAStackedDialogLeavesItOpenAndOutOfTheStack) {
  auto* sample = dialogs->OpenDialogSample();
  Run(0.5);
  int closed = 0;
  AlertDialog* alert = dialogs->OpenLackOfParticipantsDialog([&] { ++closed; });
  Run(0.5);
  // A second stacked dialog would make the sample fade out and hide. An alert must leave it
  // opaque, interactable and still the current dialog, with a stack size of 1.
  EXPECT_TRUE(sample->IsOpen());
  EXPECT_FLOAT_EQ(sample->CanvasGroup()->alpha, 1.0f);
  EXPECT_TRUE(sample->CanvasGroup()->interactable);
  EXPECT_EQ(dialogs->CurrentDialog(), sample);
  EXPECT_EQ(dialogs->DialogStack().size(), 1u);
  // Pressing the alert's button closes it; the callback runs once, even after a second press.
  auto* button =
      alert->_txtButtonTranslation->gameObject()->GetComponentInParent<engine::ui::Button>();
  ASSERT_NE(button, nullptr);
  button->onClick.Invoke();
  button->onClick.Invoke();
  Run(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(sample->IsOpen());
}

TEST_F(Alerts, OlderOwnerWithdrawalAlertClosesAndDestroysItself) {
  // This alert is built straight from its template under the dialog root and opened by hand, not
  // through one of the manager's open methods.
  auto* tree =
      common::ui::dialog::DialogTemplates::BuildOwnerWithdrawalDialog(dialogs->_dialogRoot.Get());
  auto* old = tree->GetComponent<common::ui::dialog::UIOwnerWithdrawalDialog>();
  int closed = 0;
  old->Open([&] { ++closed; });
  Run(0.5);
  // Taken before closing, since tree points at a destroyed object afterwards.
  engine::Ref<engine::GameObject> ref(tree);
  old->OnClickClose();
  Run(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ref);
}

// Screenshots of the views, to look at; the checks are on what matters: the window is drawn
// white in the middle over a darkened screen.
struct DialogPictures : Alerts {
  // A failed save is reported but does not stop the test, and the picture is still returned for
  // pixel checks.
  engine::render::TexturePtr Shot(const std::string& file) {
    engine::render::HeadlessRenderer renderer(1080, 1920);
    auto picture = renderer.Render(world);
    EXPECT_TRUE(renderer.SaveScreenshot(OutputPath(file)));
    return picture;
  }
  void ExpectWindowOverShield(const engine::render::Texture& pic) {
    // Sampled halfway down but only 150 pixels from the left edge, so the window must reach that
    // far out. The corner at (20, 20) lies outside it and must be dark.
    engine::Color centre = pic.GetPixel(150, 960);
    engine::Color corner = pic.GetPixel(20, 20);
    EXPECT_GT(centre.r, 0.95f);
    EXPECT_GT(centre.g, 0.95f);
    EXPECT_LT(corner.r, 0.5f);
  }
};

TEST_F(DialogPictures, AlertInEnglishAndJapanese) {
  for (auto [language, file] : {std::pair{SystemLanguage::English, "alert_disconnect_en.png"},
                                std::pair{SystemLanguage::Japanese, "alert_disconnect_ja.png"}}) {
    // The language is switched before the alert opens, so its texts are looked up in that
    // language.
    translation->Init(true, language);
    AlertDialog* alert = dialogs->OpenDisconnectPhotonDialog(true);
    Run(0.5);
    ExpectWindowOverShield(*Shot(file));
    // Closing and waiting half a second removes this alert, so the next picture does not show two.
    alert->OnClickClose();
    Run(0.5);
  }
  RegisterJapaneseFont();
  translation->Init(true, SystemLanguage::Japanese);
  dialogs->OpenOwnerWithdrawalDialog();
  Run(0.5);
  ExpectWindowOverShield(*Shot("alert_owner_withdrawal_ja_font_asset.png"));
}

TEST_F(DialogPictures, StackedDialogs) {
  dialogs->OpenDialogSample();
  Run(0.5);
  ExpectWindowOverShield(*Shot("dialog_sample.png"));
  dialogs->OpenDialogDummyWarning("The start-up data could not be read.", nullptr);
  // The sample fades out for 0.3 s before the warning fades in for another 0.3 s, so the half
  // second used elsewhere would catch it half drawn.
  Run(1.0);
  ExpectWindowOverShield(*Shot("dialog_dummy_warning.png"));
  translation->Init(true, SystemLanguage::English);
  dialogs->OpenLackOfParticipantsDialog();
  Run(0.5);
  // Only the saving is checked here; this picture gets no pixel test.
  Shot("alert_lack_of_participants_over_dialog.png");
}
