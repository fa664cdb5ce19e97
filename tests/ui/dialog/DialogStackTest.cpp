#include "DialogFixture.h"
#include "ui/dialog/DialogDummyWarning.h"
#include "ui/dialog/DialogSample.h"

using common::ui::dialog::DialogBase;
using common::ui::dialog::DialogDummyWarning;
using common::ui::dialog::DialogSample;
using Status = DialogBase::Status;

struct DialogStack : DialogWorld {
  // Frames until the 0.3 s fade is surely over (it starts moving on the frame after the call).
  void FadeOut() { Step(11); }
  float Alpha(DialogBase* d) { return d->CanvasGroup()->alpha; }
  bool Interactable(DialogBase* d) { return d->CanvasGroup()->interactable; }
  std::vector<DialogBase*> Stack() { return dialogs->DialogStack(); }
};

TEST_F(DialogStack, OneDialogFadesInOverAThirdOfASecondThenJoinsTheStack) {
  DialogSample* a = dialogs->OpenDialogSample();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsOpen());
  EXPECT_TRUE(a->gameObject()->ActiveSelf());
  EXPECT_FALSE(Interactable(a));
  EXPECT_EQ(a->_id, 0);
  Step(1);
  float last = Alpha(a);
  for (int i = 0; i < 7; ++i) {  // 0.27 s in: still fading, still locked
    Step(1);
    EXPECT_GT(Alpha(a), last);
    last = Alpha(a);
    EXPECT_FALSE(Interactable(a));
    EXPECT_EQ(dialogs->CurrentDialog(), nullptr);
  }
  EXPECT_LT(last, 1.0f);
  Step(3);
  EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
  EXPECT_TRUE(Interactable(a));
  EXPECT_EQ(a->_id, 1);
  EXPECT_EQ(a->gameObject()->Name(), "1");
  EXPECT_EQ(dialogs->CurrentDialog(), a);
  EXPECT_EQ(dialogs->ForegroundDaialog(), a);
}

TEST_F(DialogStack, ThreeDialogsShowOneAtATimeAndTheOneBehindComesBack) {
  DialogSample* a = dialogs->OpenDialogSample();
  FadeOut();
  DialogSample* b = dialogs->OpenDialogSample();
  // The front one fades out first; the new one waits, inactive.
  EXPECT_TRUE(a->IsHide());
  EXPECT_FALSE(b->gameObject()->ActiveSelf());
  FadeOut();
  EXPECT_FLOAT_EQ(Alpha(a), 0.0f);
  EXPECT_TRUE(a->gameObject()->ActiveSelf());  // hidden, not switched off
  EXPECT_TRUE(b->gameObject()->ActiveSelf());
  FadeOut();
  EXPECT_EQ(b->_id, 2);
  DialogSample* c = dialogs->OpenDialogSample();
  Step(25);
  EXPECT_EQ(c->_id, 3);
  EXPECT_EQ(c->gameObject()->Name(), "3");
  EXPECT_EQ(Stack(), (std::vector<DialogBase*>{a, b, c}));
  EXPECT_TRUE(b->IsHide());

  engine::Ref<DialogSample> cRef(c);
  c->Close();
  FadeOut();
  EXPECT_FALSE(cRef);  // destroyed at the end of its fade-out's frame
  EXPECT_EQ(Stack(), (std::vector<DialogBase*>{a, b}));
  EXPECT_TRUE(b->IsOpen());
  FadeOut();
  EXPECT_FLOAT_EQ(Alpha(b), 1.0f);
  EXPECT_EQ(b->_id, 2);  // keeps its id, not appended twice
  EXPECT_EQ(dialogs->CurrentDialog(), b);

  // Closing the hidden one behind: it fades out from full opacity and goes, nothing re-opens.
  engine::Ref<DialogSample> aRef(a);
  a->Close();
  EXPECT_FLOAT_EQ(Alpha(a), 1.0f);
  Step(5);
  EXPECT_GT(Alpha(a), 0.0f);
  EXPECT_LT(Alpha(a), 1.0f);
  Step(6);
  EXPECT_FALSE(aRef);
  EXPECT_EQ(Stack(), (std::vector<DialogBase*>{b}));
  EXPECT_TRUE(b->IsOpen());
  EXPECT_EQ(dialogs->CurrentDialog(), b);

  b->Close();
  FadeOut();
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(dialogs->CurrentDialog(), nullptr);
  EXPECT_EQ(dialogs->GetForegroundDialog(), nullptr);
}

TEST_F(DialogStack, IdsAreTheStackLengthWhenOpeningEndsSoTheyRepeatAfterCloses) {
  DialogSample* a = dialogs->OpenDialogSample();
  FadeOut();
  DialogSample* b = dialogs->OpenDialogSample();
  Step(25);
  b->Close();
  Step(25);  // b goes, a fades back in
  EXPECT_TRUE(a->IsOpen());
  EXPECT_EQ(a->_id, 1);
  DialogSample* c = dialogs->OpenDialogSample();
  Step(25);
  EXPECT_EQ(c->_id, 2);
  EXPECT_EQ(Stack(), (std::vector<DialogBase*>{a, c}));
}

TEST_F(DialogStack, TheSampleButtonOpensAnotherSampleOnTop) {
  DialogSample* a = dialogs->OpenDialogSample();
  FadeOut();
  a->NewDialogOpen();
  Step(25);
  ASSERT_EQ(Stack().size(), 2u);
  EXPECT_NE(Stack()[1], a);
  EXPECT_TRUE(a->IsHide());
}

TEST_F(DialogStack, WarningRunsItsCallbackBeforeItGoesAndBeforeTheOneBehindReopens) {
  DialogSample* a = dialogs->OpenDialogSample();
  FadeOut();
  int calls = 0;
  engine::Ref<DialogDummyWarning> ref;
  DialogDummyWarning* w = dialogs->OpenDialogDummyWarning("Could not reach the server", [&] {
    ++calls;
    EXPECT_TRUE(ref);          // not destroyed yet
    EXPECT_TRUE(a->IsHide());  // the dialog behind has not started to re-open
  });
  ref = w;
  Step(25);
  EXPECT_EQ(w->_text->text(), "Could not reach the server");
  EXPECT_EQ(w->_id, 2);
  w->Close();
  w->Close();  // a second press while closing does not run the callback again
  FadeOut();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(a->IsOpen());
  FadeOut();
  EXPECT_EQ(dialogs->CurrentDialog(), a);
}
