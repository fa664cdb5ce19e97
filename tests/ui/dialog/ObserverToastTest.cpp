/*
 * Taps on a full tap field show and hide a toast notice, and these tests follow that switch
 * through its states. Valid turns the tap field on and InValid turns it off; in between, one tap
 * shows the notice and the next hides it at once, while PlayDisableAnimation hides it only after
 * some frames. The last test is separate and covers the controller base, whose screen stays shut
 * until it is opened.
 */
#include "DialogFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/content/ContentAssets.h"
#include "ui/controller/ObserverToastManager.h"
#include "ui/controller/UIControllerBase.h"
#include "ui/text/TMPAssetManager.h"

using common::ObserverToastManager;

struct ObserverToast : DialogWorld {
  ObserverToastManager* toast = nullptr;
  void SetUp() override {
    DialogWorld::SetUp();
    toast = ObserverToastManager::Instance();
    ASSERT_NE(toast, nullptr);
  }
  // Looks at the active flag only, so a notice in the middle of its closing animation still counts
  // as shown.
  bool Shown() { return toast->_toast->gameObject()->ActiveSelf(); }
  void Tap() {
    // Taps reach the manager only through its tap field's button, which is live only when on.
    auto* button = toast->_tapField->GetComponent<engine::ui::Button>();
    // Invoking onClick skips the pointer phase, so the button's state has to be tested here for a
    // tap to behave like a real one.
    if (button->IsActiveAndEnabled()) button->onClick.Invoke();
  }
};

TEST_F(ObserverToast, TapsDoNothingUntilSwitchedOnAndAfterSwitchedOff) {
  EXPECT_FALSE(toast->_tapField->ActiveSelf());
  EXPECT_FALSE(Shown());
  Tap();
  EXPECT_FALSE(Shown());
  toast->Valid();
  Tap();
  EXPECT_TRUE(Shown());
  Tap();
  EXPECT_FALSE(Shown());  // at once, with no closing animation
  toast->InValid();
  Tap();
  EXPECT_FALSE(Shown());
}

TEST_F(ObserverToast, ANoticeClosedByItsAnimationIsSwitchedOffAtItsEnd) {
  toast->Valid();
  Tap();
  Run(0.5);
  toast->_toast->PlayDisableAnimation();
  // Three frames are 0.1 s, too early for the end of the animation. The 12 frames of Run(0.4)
  // bring it to 0.5 s, when the object must be off.
  Step(3);
  EXPECT_TRUE(Shown());
  Run(0.4);
  EXPECT_FALSE(Shown());
}

TEST_F(ObserverToast, UsesTheFontAssetVariantOnceTheJapaneseFontIsThere) {
  toast->Valid();
  Tap();
  EXPECT_TRUE(toast->_textRoot->ActiveSelf());
  EXPECT_FALSE(toast->_tmpRoot->ActiveSelf());
  auto font = std::make_shared<FontAsset>();
  font->name = "GenJyuuGothic-Medium SDF";
  common::TMPAssetManager::Instance()->SetFontAsset(common::FontAssetType::GenJyuuGothic_Medium_SDF,
                                                    font);
  // The first tap hides the open notice and the second shows it again, now with the newly
  // registered font in place.
  Tap();
  Tap();
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(toast->_textRoot->ActiveSelf());
  EXPECT_TRUE(toast->_tmpRoot->ActiveSelf());
}

namespace {
struct SampleController : common::UIControllerBase<SampleController> {};
}  // namespace

TEST_F(ObserverToast, ControllerBaseShutsItsScreenUntilOpened) {
  auto* go = engine::GameObject::Create("Controller");
  // The canvas group must be on the object before Init, which is when the controller starts to use
  // it.
  go->AddComponent<engine::ui::CanvasGroup>();
  auto* controller = go->AddComponent<SampleController>();
  EXPECT_FALSE(controller->Interactable());  // no canvas group before Init
  // Must be harmless before Init and must not be remembered: Init shuts the screen even after this
  // request to open it.
  controller->SetInteractable(true);
  controller->Init();
  EXPECT_FALSE(controller->Interactable());
  EXPECT_FALSE(go->GetComponent<engine::ui::CanvasGroup>()->interactable);
  controller->SetInteractable(true);
  EXPECT_TRUE(controller->Interactable());
  EXPECT_EQ(SampleController::Instance(), controller);
}
