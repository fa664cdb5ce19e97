/*
 * Builds the question screen in code: each helper makes one panel, adds its view component and
 * stores the child objects in that component's fields. Build makes the root and its main view
 * first, calls the helpers and hands their results to the main view, which later decides what is
 * seen. Panels that share a place on the screen mostly start hidden. Slots and candidates are not
 * created here; their views only get a root and a function that makes one cell. Click handlers
 * hold a Ref and test it, so a press after the target is gone does nothing.
 */
#include "games/buzzer_quiz/play/BQMainViewBuilder.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/buzzer_quiz/play/BQAnswerCharCell.h"
#include "games/buzzer_quiz/play/BQAnswerCharView.h"
#include "games/buzzer_quiz/play/BQAnswerGroupCell.h"
#include "games/buzzer_quiz/play/BQAnswerGroupView.h"
#include "games/buzzer_quiz/play/BQAnswerTimeSliderView.h"
#include "games/buzzer_quiz/play/BQAnswerView.h"
#include "games/buzzer_quiz/play/BQBuzzerView.h"
#include "games/buzzer_quiz/play/BQGameMainView.h"
#include "games/buzzer_quiz/play/BQPlayText.h"
#include "games/buzzer_quiz/play/BQPlayerBadge.h"
#include "games/buzzer_quiz/play/BQQuizTimeLimitSliderView.h"
#include "games/buzzer_quiz/play/BQRightToAnswerView.h"
#include "games/buzzer_quiz/play/BQTextFeedView.h"
#include "games/buzzer_quiz/play/BQWaitingAnswerView.h"
#include "games/buzzer_quiz/views/BQToastView.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace pu = common::kit;

namespace buzzer_quiz {

namespace {

constexpr Vec2 kSlotSize{112, 128};
constexpr Vec2 kCandidateSize{148, 132};

// A banner: a coloured plate with a large label, starting small so its 2-second tween grows it.
GameObject* Banner(GameObject* parent, const std::string& name, const std::string& key, Color color,
                   Vec2 pos, Vec2 size) {
  engine::ui::Image* plate = pu::Box(parent, name, pos, size, color);
  engine::ui::Text* label =
      pu::Label(plate->gameObject(), BQPlayText::Get(key), 96, Color::White());
  label->SetBold(true);
  // The label is a child of the plate and shrinks with it: a 760 by 220 banner first appears at
  // 456 by 132.
  plate->transform().SetLocalScale({0.6f, 0.6f, 1});
  plate->gameObject()->SetActive(false);
  return plate->gameObject();
}

// Makes one answer slot: a white plate, a large character and three underlines in the same place,
// one for each state of the cell.
BQAnswerCharCell* MakeSlot(GameObject* root) {
  GameObject* go = GameObject::Create("AnswerCharCell", root);
  pu::Centered(go, {0, 0}, kSlotSize);
  auto* cell = go->AddComponent<BQAnswerCharCell>();
  pu::Panel(go, Color::White());
  cell->_text = pu::Label(go, "", 76, common::Theme::Current().primary);
  cell->_text->SetBold(true);
  auto line = [go](const char* name, Color color) {
    engine::ui::Image* image = pu::Panel(GameObject::Create(name, go), color);
    // Anchored to the slot's bottom edge and 16 narrower than the slot, so in a slot 112 wide the
    // line is 96 wide, 8 high and 6 above the edge.
    pu::Place(image->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-16, 8});
    return image;
  };
  cell->_lineActive = line("LineActive", common::Theme::Current().primary);
  cell->_lineDefault = line("LineDefault", common::Theme::Current().disabled);
  cell->_lineError = line("LineError", common::Theme::Current().danger);
  // Comes last, when the text and all three lines are assigned, so it works on a complete cell.
  cell->SetDefaultText();
  return cell;
}

// Makes one candidate: a button filling the cell and, over it, a plate with its own label for the
// disabled look. Both labels start empty, as the character is not known yet.
BQAnswerGroupCell* MakeCandidate(GameObject* root) {
  GameObject* go = GameObject::Create("AnswerGroupCell", root);
  pu::Centered(go, {0, 0}, kCandidateSize);
  auto* cell = go->AddComponent<BQAnswerGroupCell>();
  engine::ui::Button* button = pu::MakeButton(go, "Button", "", common::Theme::Current().primary,
                                              {0, 0}, kCandidateSize, 72);
  pu::Stretch(button->gameObject());
  cell->_button = button;
  // The search starts at the button, so it finds the label MakeButton made and cannot pick up the
  // one under the Disable plate.
  cell->_text = button->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  // The handler outlives this function, so it captures a Ref to the cell and not the raw pointer.
  engine::Ref<BQAnswerGroupCell> ref(cell);
  (void)button->onClick
      .Connect([ref] {
        if (ref) ref->OnClickButton();
      })
      .Release();
  engine::ui::Image* disable =
      pu::Panel(GameObject::Create("Disable", go), common::Theme::Current().disabled);
  pu::Stretch(disable->gameObject());
  cell->_disabelText = pu::Label(disable->gameObject(), "", 72, Color(1, 1, 1, 0.6f));
  cell->_disable = disable->gameObject();
  disable->gameObject()->SetActive(false);
  return cell;
}

// The answer slots under `parent`, one row centred at `pos`.
BQAnswerCharView* MakeSlots(GameObject* parent, Vec2 pos) {
  GameObject* go = pu::Node(parent, "AnswerCharView", pos, {1000, kSlotSize.y});
  auto* view = go->AddComponent<BQAnswerCharView>();
  GameObject* root = GameObject::Create("Cells", go);
  pu::Stretch(root);
  auto* grid = root->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = kSlotSize;
  // Each further slot adds 112 + 16 = 128 units, so seven slots take 880 of the 1000 wide node,
  // while eight would take 1008.
  grid->spacing = {16, 0};
  // The row stays on one line whatever the number of slots, and the centre alignment keeps a short
  // answer in the middle.
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  grid->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  view->_answerCharCellRoot = root;
  // The view gets the function itself, so it can make as many slots as an answer needs.
  view->_answerCharCell = &MakeSlot;
  return view;
}

// Makes a time bar and returns its fill image; the time label and the two backgrounds come back
// through the pointers, which must not be null because they are written without a test. Both time
// sliders use it, each keeping the parts in its own fields.
engine::ui::Image* TimeBar(GameObject* parent, const std::string& name, Vec2 pos, float width,
                           engine::ui::Text** label, engine::ui::Image** base,
                           engine::ui::Image** alert) {
  GameObject* holder = pu::Node(parent, name, pos, {width, 44});
  *base = pu::Box(holder, "ProgressBGBase", {0, 0}, {width, 44}, Color(0.85f, 0.88f, 0.95f, 1));
  *alert = pu::Box(holder, "ProgressBGAlert", {0, 0}, {width, 44}, Color(1, 0.78f, 0.78f, 1));
  (*alert)->SetEnabled(false);
  engine::ui::Image* fill =
      pu::Panel(GameObject::Create("Fill", holder), common::Theme::Current().warning);
  pu::Stretch(fill->gameObject(), 6);
  // The fill amount only shows on an image of the Filled type; with the horizontal method, 1 is a
  // full bar and 0.5 half of it.
  fill->SetType(engine::ui::Image::Type::Filled);
  fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fill->SetFillAmount(1);
  *label = pu::LabelAt(holder, "Time", "00:00", 40, Color::White(), {width / 2 + 90, 0}, {170, 50});
  return fill;
}

// Makes the question panel: the progress line and report button on top, the paper with the
// question below, and the answer strip at the foot of the paper. The strip and the report button
// start hidden.
BQTextFeedView* MakeFeed(GameObject* root) {
  GameObject* go = pu::Node(root, "TextFeedView", {0, 330}, {1000, 640});
  auto* feed = go->AddComponent<BQTextFeedView>();
  feed->_progressText = pu::LabelAt(go, "Progress", "", 44, Color::White(), {0, 285}, {600, 60});
  engine::ui::Image* paper =
      pu::Box(go, "Question", {0, 0}, {1000, 480}, common::Theme::Current().paper);
  GameObject* textHolder = pu::Node(paper->gameObject(), "QuestionText", {0, 20}, {920, 400});
  feed->_questionText = pu::Label(textHolder, "", 54, common::Theme::Current().primary);
  // Wrapping with left and top alignment keeps the beginning of the question in place while more
  // text is added below it.
  feed->_questionText->SetEnableWordWrapping(true);
  feed->_questionText->SetHorizontalAlignment(engine::text::HAlign::Left);
  feed->_questionText->SetVerticalAlignment(engine::text::VAlign::Top);
  // In the paper's coordinates the strip spans -235 to -145, just inside the lower edge at -240.
  engine::ui::Image* answer =
      pu::Box(paper->gameObject(), "BGAnswer", {0, -190}, {920, 90}, Color(1, 0.93f, 0.80f, 1));
  feed->_answerText = pu::Label(answer->gameObject(), "", 56, common::Theme::Current().danger);
  feed->_answerText->SetBold(true);
  feed->_bgAnswer = answer->gameObject();
  answer->gameObject()->SetActive(false);
  engine::ui::Button* report = pu::MakeButton(
      go, "ReportButton", "!", common::Theme::Current().disabled, {-440, 285}, {90, 60}, 40);
  engine::Ref<BQTextFeedView> ref(feed);
  (void)report->onClick
      .Connect([ref] {
        if (ref) ref->OnClickReportButton();
      })
      .Release();
  feed->_reportButton = report;
  report->gameObject()->SetActive(false);
  return feed;
}

// Makes the buzzer's three looks, all 420 by 420 on the same spot. The main view is passed in
// because a press goes to its OnClickAnswerButton and not to the buzzer view.
BQBuzzerView* MakeBuzzer(GameObject* root, BQGameMainView* main) {
  GameObject* go = pu::Node(root, "BuzzerView", {0, -520}, {460, 460});
  auto* buzzer = go->AddComponent<BQBuzzerView>();
  buzzer->_buzzerButtonActive =
      pu::Box(go, "BuzzerActive", {0, 0}, {420, 420}, common::Theme::Current().highlight);
  pu::Label(buzzer->_buzzerButtonActive->gameObject(), "PUSH!", 110,
            common::Theme::Current().danger)
      ->SetBold(true);
  buzzer->_buzzerDisable =
      pu::Box(go, "BuzzerDisable", {0, 0}, {420, 420}, common::Theme::Current().disabled);
  pu::Label(buzzer->_buzzerDisable->gameObject(), "×", 200, Color(1, 1, 1, 0.7f));
  engine::ui::Button* button = pu::MakeButton(
      go, "BuzzerButton", "PUSH", common::Theme::Current().danger, {0, 0}, {420, 420}, 110);
  engine::Ref<BQGameMainView> ref(main);
  (void)button->onClick
      .Connect([ref] {
        if (ref) ref->OnClickAnswerButton();
      })
      .Release();
  buzzer->_buzzerButton = button;
  // Needs all three looks assigned, as it picks the one to start with.
  buzzer->ShowDefaultButton();
  return buzzer;
}

// Makes the correct, incorrect and time-over banners for the picker and the waiting panel alike,
// writing them into the caller's fields. All three share one position and start hidden.
void MakeVerdicts(GameObject* parent, engine::Ref<GameObject>& correct,
                  engine::Ref<GameObject>& incorrect, engine::Ref<GameObject>& timeOver, Vec2 pos) {
  correct = Banner(parent, "CorrectView", "buzzerquiz_play_correct",
                   common::Theme::Current().success, pos, {760, 220});
  incorrect = Banner(parent, "InCorrectView", "buzzerquiz_play_incorrect",
                     common::Theme::Current().danger, pos, {760, 220});
  timeOver = Banner(parent, "TimeOverView", "buzzerquiz_play_timeOver",
                    common::Theme::Current().warning, pos, {760, 220});
}

// Makes the local player's answer panel: the slots on top, the grid of candidates below, then the
// shield and the verdict banners over the grid.
BQAnswerView* MakePicker(GameObject* root) {
  GameObject* go = pu::Node(root, "AnswerView", {0, -480}, {1080, 900});
  auto* picker = go->AddComponent<BQAnswerView>();
  pu::Box(go, "Back", {0, 0}, {1040, 880}, Color(1, 1, 1, 0.12f));
  picker->_answerCharaView = MakeSlots(go, {0, 340});
  GameObject* groupGo = pu::Node(go, "AnswerGroupView", {0, -90}, {1000, 640});
  auto* group = groupGo->AddComponent<BQAnswerGroupView>();
  GameObject* cells = GameObject::Create("Cells", groupGo);
  pu::Stretch(cells);
  auto* grid = cells->AddComponent<engine::ui::GridLayoutGroup>();
  // A column takes 148 + 12 = 160 units and a row 132 + 14 = 146, so the 1000 by 640 area holds up
  // to six columns and four rows.
  grid->cellSize = kCandidateSize;
  grid->spacing = {12, 14};
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = BQAnswerGroupView::DefaultColumns;
  grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
  group->_answerGroupCellRoot = cells;
  group->_answerGroupCell = &MakeCandidate;
  group->_gridLayoutGroup = grid;
  picker->_answerGroupView = group;
  // Has the size of the candidate area only, so the slots above it keep their normal look while it
  // is up.
  engine::ui::Image* shield =
      pu::Box(groupGo, "Shield", {0, 0}, {1000, 640}, Color(0, 0, 0, 0.25f));
  shield->raycastTarget = true;  // takes the taps meant for the grid
  picker->_shield = shield->gameObject();
  shield->gameObject()->SetActive(false);
  // Made after the shield, so that a verdict lies over it and is not dimmed.
  MakeVerdicts(go, picker->_correctView, picker->_inCorrectView, picker->_timeOverView, {0, 0});
  go->SetActive(false);
  return picker;
}

// Makes the panel for those who watch another player answer: icon, name, the answering text, a row
// of slots and the verdict banners.
BQWaitingAnswerView* MakeWaiting(GameObject* root) {
  GameObject* go = pu::Node(root, "WaitingAnswerView", {0, -420}, {1080, 700});
  auto* waiting = go->AddComponent<BQWaitingAnswerView>();
  waiting->_playerIcon = BQPlayerBadge::Create(go, "PlayerIcon", {-220, 200}, 200);
  GameObject* nameHolder = pu::Node(go, "UserNameHolder", {160, 200}, {560, 80});
  waiting->_userName = pu::Label(nameHolder, "", 52, Color::White());
  waiting->_userName->SetHorizontalAlignment(engine::text::HAlign::Left);
  // Anchored and pivoted at the holder's left edge, so the name starts at a fixed x, which the
  // text that follows it is measured from.
  pu::Place(waiting->_userName->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0},
            {BQWaitingAnswerView::NameMaxWidth, 0});
  // On the name's line, moved to follow the name whenever the name changes.
  waiting->_answeringText =
      pu::Label(nameHolder, BQPlayText::Get("buzzerquiz_play_answering"), 40, Color::White());
  waiting->_answeringText->SetHorizontalAlignment(engine::text::HAlign::Left);
  waiting->_answeringText->SetEnableWordWrapping(false);
  pu::Place(waiting->_answeringText->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {320, 0});
  waiting->_answerCharaView = MakeSlots(go, {0, -40});
  // At scale 1 these banners span -340 to -120, below the slots, which end at -104, so the watched
  // answer stays readable under a verdict.
  MakeVerdicts(go, waiting->_correctView, waiting->_inCorrectView, waiting->_timeOverView,
               {0, -230});
  go->SetActive(false);
  return waiting;
}

}  // namespace

// The order matters twice: the main view must exist before the buzzer is wired to it, and later
// siblings lie over earlier ones, which puts the three large banners on top.
GameObject* BQMainViewBuilder::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("BQGameMainView", parent);
  pu::Stretch(root);
  auto* main = root->AddComponent<BQGameMainView>();
  pu::Panel(root, Color(0.16f, 0.28f, 0.52f, 1));

  main->_textFeedView = MakeFeed(root);

  // Shifted left to make room for the time label: the bar runs from -440 to 320 and the label from
  // 325 to 495.
  auto* window = pu::Node(root, "QuizTimeLimitSliderView", {-60, 0}, {860, 60})
                     ->AddComponent<BQQuizTimeLimitSliderView>();
  // TimeBar writes plain pointers while the view's fields are Refs, so the parts pass through
  // locals.
  engine::ui::Text* windowLabel = nullptr;
  engine::ui::Image *windowBase = nullptr, *windowAlert = nullptr;
  window->_slider =
      TimeBar(window->gameObject(), "Bar", {0, 0}, 760, &windowLabel, &windowBase, &windowAlert);
  window->_timeText = windowLabel;
  window->_progressBGBase = windowBase;
  window->_progressBGAlert = windowAlert;
  window->gameObject()->SetActive(false);

  // Shares its place with the question's time bar and also starts hidden. Its 44 units span -32 to
  // 12, which keeps it just above the picker's back plate, whose top is at -480 + 440 = -40.
  auto* answerBar = pu::Node(root, "AnswerTimeSliderView", {-60, -10}, {860, 60})
                        ->AddComponent<BQAnswerTimeSliderView>();
  engine::ui::Text* answerLabel = nullptr;
  engine::ui::Image *answerBase = nullptr, *answerAlert = nullptr;
  answerBar->_timeLimitSlider =
      TimeBar(answerBar->gameObject(), "Bar", {0, 0}, 760, &answerLabel, &answerBase, &answerAlert);
  answerBar->_timeText = answerLabel;
  answerBar->_progressBGBase = answerBase;
  answerBar->_progressBGAlert = answerAlert;
  answerBar->gameObject()->SetActive(false);
  main->_quizTimeLimitSliderView = window;
  main->_answerTimeSliderView = answerBar;

  main->_buzzerView = MakeBuzzer(root, main);

  GameObject* claimant = pu::Node(root, "RightToAnswerView", {0, -480}, {600, 500});
  auto* right = claimant->AddComponent<BQRightToAnswerView>();
  right->_playerIcon = BQPlayerBadge::Create(claimant, "PlayerIcon", {0, 40}, 280);
  pu::LabelAt(claimant, "Label", BQPlayText::Get("buzzerquiz_play_answering"), 44, Color::White(),
              {0, -220}, {600, 60});
  claimant->SetActive(false);
  main->_rightToAnswerView = right;

  // Lies in the buzzer's area, so the toasts are hidden at once to leave the buzzer visible.
  GameObject* toasts = pu::Node(root, "ToastArea", {0, -520}, {1000, 640});
  main->_toastView = BQToastView::Build(toasts);
  main->_toastView->Hide();

  main->_answerView = MakePicker(root);
  main->_waitingAnswerView = MakeWaiting(root);

  main->_timeUpView = Banner(root, "TimeUpView", "buzzerquiz_play_timeUp",
                             common::Theme::Current().warning, {0, -300}, {900, 260});
  main->_noCorrectAnswerView = Banner(root, "NoCorrectAnswerView", "buzzerquiz_play_noCorrect",
                                      common::Theme::Current().disabled, {0, -300}, {900, 260});
  main->_finishView = Banner(root, "FinishView", "buzzerquiz_play_finish",
                             common::Theme::Current().danger, {0, -300}, {900, 260});
  return root;
}

}  // namespace buzzer_quiz
