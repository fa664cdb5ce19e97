/*
 * Builds the game's whole UI tree in code. BuildUI puts a QV_UI on a full-size root, then calls
 * one builder per view; each makes its widgets, stores those the view works with in the view's
 * fields, and stores the view in a field of the QV_UI. Fixed wording is translated while building,
 * whereas labels that change start empty and are filled later through the stored references.
 * Siblings added later are drawn over earlier ones, so the order of calls matters. The
 * past-results list gets builder functions instead of finished objects.
 */
#include "games/quorvel/views/QVViewTemplates.h"

#include <string>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frame/time/RxUnixTimeTimer.h"
#include "frame/scenes/Template.h"
#include "games/quorvel/ui/QV_UI.h"
#include "games/quorvel/views/QV_PastVotingCell.h"
#include "games/quorvel/views/QV_ResultCell.h"
#include "ui/icons/IconShapes.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"
#include "ui/widgets/AbbreviationText.h"
#include "ui/widgets/LoopListView.h"
#include "ui/widgets/UITimerSlider.h"
#include "ui/widgets/WidgetBuild.h"
#include "ui/widgets/WidgetTemplates.h"

namespace quorvel {

namespace kit = common::kit;
using common::build::AddImage;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// The theme is looked up at every use, so the UI takes the colours current while it is being
// built; nothing here recolours it afterwards.
const common::Theme& T() { return common::Theme::Current(); }
std::string Tr(const char* key) { return kit::Translate(key); }

// The sprite is plain white because the wanted colour is passed separately to AddImage, which lets
// one shape serve cards, tracks and gauges of different colours.
engine::render::SpritePtr Rounded(int radius) {
  return common::IconShapes::RoundedSquare(64, radius, Color{1, 1, 1, 1});
}

GameObject* Card(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                 int radius = 28) {
  GameObject* o = kit::Node(parent, name, pos, size);
  // Sliced drawing stretches the middle of the sprite but not its corners, so a 64-pixel square
  // can back a card 980 wide without smearing its rounding.
  AddImage(o, color, Rounded(radius))->SetType(engine::ui::Image::Type::Sliced);
  return o;
}

// A full-screen view object with a component T.
template <class View>
View* ViewRoot(GameObject* parent, const std::string& name, GameObject*& root) {
  // The object goes back through the reference and the component through the return value, since
  // builders need both: the object as parent for widgets, the component to store them in.
  root = kit::Fill(name, parent);
  return root->AddComponent<View>();
}

// A square user picture with a silhouette until one arrives.
template <class IconType = PlayerIcon>
IconType* Icon(GameObject* parent, Vec2 pos, float size) {
  // Builds three layers: the frame, the silhouette, then the picture. The picture is created last
  // so that it covers the silhouette. Both inner layers get the same margin of 6, which keeps them
  // aligned and leaves the frame's colour visible as a border.
  GameObject* frame = Card(parent, "IconFrame", pos, {size, size}, T().onAccent, 24);
  GameObject* placeholder = kit::Fill("Placeholder", frame);
  kit::Stretch(placeholder, 6);
  AddImage(placeholder, T().muted, common::IconShapes::Silhouette(128));
  GameObject* picture = kit::Fill("Icon", frame);
  kit::Stretch(picture, 6);
  auto* icon = picture->AddComponent<IconType>();
  // FitInParent shows a picture that is not square whole inside the frame, keeping its proportions
  // instead of stretching or cutting it.
  auto* fitter = picture->AddComponent<engine::ui::AspectRatioFitter>();
  fitter->aspectMode = engine::ui::AspectRatioFitter::AspectMode::FitInParent;
  // The icon finds nothing by itself: it is handed the fitter, the image and the placeholder here,
  // so all three must exist before this call.
  icon->SetParts(fitter, AddImage(picture, T().onAccent), placeholder);
  return icon;
}

// Returns the abbreviation component and not the label, so that callers set names through it and
// its limit of 10 applies. The component sits on the label's own object and writes to it through
// targetText.
AbbreviationText* Name(GameObject* parent, Vec2 pos, Vec2 size, float fontSize) {
  engine::ui::Text* text = kit::LabelAt(parent, "Name", "", fontSize, T().ink, pos, size);
  auto* abbreviation = text->gameObject()->AddComponent<AbbreviationText>();
  abbreviation->targetText = text;
  abbreviation->limitType = AbbreviationText::LimitType::WordCount;
  abbreviation->characterLimit = 10;
  return abbreviation;
}

common::ui::UITimerSlider* TimerBar(GameObject* parent, Vec2 pos) {
  GameObject* bar = common::WidgetTemplates::BuildUITimerSlider(parent);
  // The shared template is placed anew here, so both question views get a bar of 900 by 36 and
  // differ only in its position.
  kit::Centered(bar, pos, {900, 36});
  return bar->GetComponent<common::ui::UITimerSlider>();
}

// The question's number and text at the top of both question views.
void QuestionHeader(GameObject* root, engine::Ref<engine::ui::Text>& count,
                    engine::Ref<engine::ui::Text>& text) {
  // The two labels go out through references to the view's own fields. Since both question views
  // use this one function, number and text stay in the same place when one view follows the other.
  count = kit::LabelAt(root, "QuestionCount", "", 48, T().onAccent, {0, 840}, {900, 70});
  GameObject* card = Card(root, "QuestionCard", {0, 660}, {980, 260}, T().surface);
  text = kit::LabelAt(card, "QuestionText", "", 54, T().ink, {0, 0}, {920, 230});
}

// The view is given the whole WaitPlayer card and not the label on it, so switching that object
// off removes the background together with the text.
void BuildTitleLoading(GameObject* parent, QV_UI* ui) {
  GameObject* root = nullptr;
  auto* view = ViewRoot<QV_TitleLoadingView>(parent, "TitleLoadingView", root);
  GameObject* card = Card(root, "Title", {0, 320}, {900, 460}, T().surface);
  kit::LabelAt(card, "TitleText", Tr("quorvel_title"), 110, T().primary, {0, 70}, {860, 160});
  kit::LabelAt(card, "SubText", Tr("quorvel_subtitle"), 40, T().muted, {0, -100}, {860, 120});
  GameObject* wait = Card(root, "WaitPlayer", {0, -520}, {780, 110}, T().primary.WithAlpha(0.9f));
  kit::LabelAt(wait, "WaitPlayerText", Tr("quorvel_waitPlayers"), 44, T().onAccent, {0, 0},
               {740, 100});
  view->_waitPlayerText = wait;
  ui->_titleLoadingView = view;
}

// Only this view has the start button; it sits on the card, while the past-results and help
// buttons lie below the card on the root.
void BuildRuleSetting(GameObject* parent, QV_UI* ui) {
  GameObject* root = nullptr;
  auto* view = ViewRoot<QV_RuleSettingView>(parent, "RuleSettingView", root);
  GameObject* card = Card(root, "Panel", {0, 120}, {920, 900}, T().surface);
  kit::LabelAt(card, "Title", Tr("quorvel_rule_title"), 72, T().primary, {0, 340}, {860, 110});
  kit::LabelAt(card, "Body", Tr("quorvel_rule_body"), 42, T().ink, {0, 80}, {840, 320});
  view->_gameStartButton = kit::MakeButton(card, "GameStart", Tr("quorvel_start"), T().accent,
                                           {0, -230}, {640, 140}, 56);
  view->_pastResultsButton = kit::MakeButton(root, "PastResults", Tr("quorvel_pastResults"),
                                             T().primary, {0, -560}, {640, 120});
  view->_helpButton =
      kit::MakeButton(root, "Help", Tr("quorvel_help"), T().muted, {0, -720}, {420, 100}, 38);
  ui->_ruleSettingView = view;
}

// The counterpart of BuildRuleSetting for players who cannot start the game: the card carries a
// note about waiting for the owner in place of the start button. The two lower buttons have the
// same positions and sizes in both views, so keep them equal when moving one.
void BuildHowToPlay(GameObject* parent, QV_UI* ui) {
  GameObject* root = nullptr;
  auto* view = ViewRoot<QV_HowToPlayView>(parent, "HowToPlayView", root);
  GameObject* card = Card(root, "Panel", {0, 120}, {920, 900}, T().surface);
  kit::LabelAt(card, "Title", Tr("quorvel_howtoplay_title"), 72, T().primary, {0, 340}, {860, 110});
  kit::LabelAt(card, "Body", Tr("quorvel_howtoplay_body"), 40, T().ink, {0, 0}, {840, 520});
  kit::LabelAt(card, "Wait", Tr("quorvel_waitOwner"), 38, T().muted, {0, -360}, {840, 80});
  view->_pastResultsButton = kit::MakeButton(root, "PastResults", Tr("quorvel_pastResults"),
                                             T().primary, {0, -560}, {640, 120});
  view->_helpButton =
      kit::MakeButton(root, "Help", Tr("quorvel_help"), T().muted, {0, -720}, {420, 100}, 38);
  ui->_howToPlayView = view;
}

// A row of the past-results list: dates on the left, who played below, the summary on the right.
GameObject* BuildPastVotingCell(GameObject* parent) {
  // The row takes its name from the same constant under which the list registers this builder, and
  // its size from the shared cell constants. Its position is left at zero, as placing rows is the
  // list's work.
  GameObject* row =
      Card(parent, QV_PastVotingResultView::CellPrefab, {0, 0},
           {QVViewTemplates::PastCellWidth, QVViewTemplates::PastCellHeight}, T().field, 24);
  auto* cell = row->AddComponent<QV_PastVotingCell>();
  cell->_playTimeText = kit::LabelAt(row, "PlayTime", "", 36, T().ink, {-140, 100}, {560, 60});
  cell->_playTimeText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  // This line and the browsing deadline below share the spot (-140, 40), so they are readable only
  // one at a time. The cell receives the root of each and can switch them separately, caption
  // included.
  GameObject* answer = kit::Node(row, "AnswerDeadLine", {-140, 40}, {560, 56});
  kit::LabelAt(answer, "Caption", Tr("quorvel_answerDeadlineCaption"), 28, T().accentDark,
               {-200, 0}, {160, 50});
  cell->_answerDeadLineText =
      kit::LabelAt(answer, "Text", "", 30, T().accentDark, {80, 0}, {400, 50});
  cell->_answerDeadLineRoot = answer;
  GameObject* browsing = kit::Node(row, "BrowsingDeadLine", {-140, 40}, {560, 56});
  cell->_browsingDeadLineText =
      kit::LabelAt(browsing, "Text", "", 30, T().muted, {0, 0}, {560, 50});
  cell->_browsingDeadLineRoot = browsing;
  // Icons are 84 wide at steps of 96, which leaves gaps of 12. Slot 0 is centred at -370 and slot
  // 3 at -82. The Over badge begins at 162, and a sixth icon would end at 152, so more than six
  // would run into it.
  for (int i = 0; i < QV_PastVotingCell::IconSlots; ++i)
    cell->_playingFriendIcons.emplace_back(
        Icon<QV_PlayerIcon>(row, {-370.0f + static_cast<float>(i) * 96.0f, -70}, 84));
  GameObject* over = Card(row, "Over", {210, -70}, {96, 72}, T().primary, 36);
  cell->_overText = kit::LabelAt(over, "OverText", "", 34, T().onAccent, {0, 0}, {90, 66});
  cell->_over = over;
  cell->_viewSummaryButton = kit::MakeButton(row, "ViewSummary", Tr("quorvel_viewSummary"),
                                             T().accent, {320, 0}, {200, 110}, 34);
  return row;
}

// The scrolling list the past-results view makes for each list it shows.
GameObject* BuildPastVotingScrollView(GameObject* parent) {
  GameObject* view = kit::Fill("PastVotingScrollView", parent);
  // Clips rows that are scrolled partly or wholly out of the view; without it they would be drawn
  // over the title and the close button.
  view->AddComponent<engine::ui::RectMask2D>();
  kit::Panel(view, Color{0, 0, 0, 0}, true);
  GameObject* content = engine::GameObject::Create("Content", view);
  // The content spans the full width and hangs from the top edge with its pivot there, so added
  // height extends it downwards and the first row stays at the top. Its height starts at 0.
  kit::Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->content = engine::ui::RectTransform::Of(content);
  scroll->horizontal = false;
  // Clamped stops the content at its ends, with no elastic pull past the first or last row.
  scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
  auto* list = view->AddComponent<common::ui::LoopListView>();
  list->_scrollRect = scroll;
  // Must equal the height BuildPastVotingCell gives its rows, which is why both read
  // PastCellHeight; different values would make rows overlap or leave gaps.
  list->_itemHeight = QVViewTemplates::PastCellHeight;
  list->_padding = 24;
  // The list receives the function and makes rows itself, finding it by the CellPrefab name; no
  // row is built here.
  list->AddItemPrefab(QV_PastVotingResultView::CellPrefab, BuildPastVotingCell);
  return view;
}

void BuildPastVotingResult(GameObject* parent, QV_UI* ui) {
  GameObject* root = nullptr;
  auto* view = ViewRoot<QV_PastVotingResultView>(parent, "PastVotingResultView", root);
  // Covers the full screen behind the card, since this view is built after the other nine and
  // opens over them.
  kit::Panel(root, T().backdrop, true);
  GameObject* card = Card(root, "Panel", {0, 0}, {960, 1500}, T().surface);
  kit::LabelAt(card, "Title", Tr("quorvel_pastResults"), 64, T().primary, {0, 660}, {860, 100});
  view->_scrollViewRoot = kit::Node(card, "ScrollViewRoot", {0, 10}, {920, 1160});
  // Only the builder is stored: the view calls it to make a list, with ScrollViewRoot as the area
  // of 920 by 1160 reserved for it.
  view->_pastVotingScrollViewPrefab = BuildPastVotingScrollView;
  GameObject* nothing = kit::Node(card, "NothingToDisplay", {0, 60}, {860, 200});
  kit::Label(nothing, Tr("quorvel_nothingToDisplay"), 42, T().muted);
  // The message has its own node next to the scroll root, so the two can be switched
  // independently.
  view->_nothingToDisplayText = nothing;
  view->_closeButton =
      kit::MakeButton(card, "Close", Tr("quorvel_close"), T().muted, {0, -660}, {480, 110});
  view->_closeButtonObj = view->_closeButton->gameObject();
  ui->_pastVotingResultView = view;
}

// The badge holds a single empty label, large enough for one line at size 120; the view writes its
// text when it is used.
void BuildGameStart(GameObject* parent, QV_UI* ui) {
  GameObject* root = nullptr;
  auto* view = ViewRoot<QV_GameStartView>(parent, "GameStartView", root);
  GameObject* card = Card(root, "Badge", {0, 0}, {760, 360}, T().surface, 60);
  view->_questionCountText =
      kit::LabelAt(card, "QuestionCountText", "", 120, T().primary, {0, 0}, {720, 300});
  ui->_gameStartView = view;
}

void BuildVoting(GameObject* parent, QV_UI* ui) {
  GameObject* root = nullptr;
  auto* view = ViewRoot<QV_GameVotingView>(parent, "GameVotingView", root);
  QuestionHeader(root, view->_questionCount, view->_questionText);
  // Shifted 60 to the left to make room for the clock: the bar ends at 390 and the clock's disc
  // begins at 415.
  view->_timerSlider = TimerBar(root, {-60, 480});
  // The timer and the slider are the pair that QVCountdown::Start takes; both are kept in the view
  // so it can restart them for each question.
  view->_timer = root->AddComponent<RxUnixTimeTimer>();
  GameObject* clock = kit::Node(root, "Remaining", {470, 480}, {110, 110});
  AddImage(clock, T().primary, common::IconShapes::Disc(110, Color{1, 1, 1, 1}));
  view->_timeRemainingText =
      kit::LabelAt(clock, "TimeRemainingText", "", 56, T().onAccent, {0, 0}, {100, 100});
  for (int i = 0; i < QVViewTemplates::VoteSlots; ++i) {
    // Two columns, filled row by row: even slots go left and odd ones right, and the integer
    // division i / 2 gives the row. Slot 5 lands at x 250 and y 250 - 2 * 250 = -250.
    float x = i % 2 == 0 ? -250.0f : 250.0f;
    float y = 250.0f - static_cast<float>(i / 2) * 250.0f;
    GameObject* slot = Card(root, "VoteCell" + std::to_string(i), {x, y}, {470, 220}, T().surface);
    auto* cell = slot->AddComponent<QV_VoteCell>();
    cell->_button = slot->AddComponent<engine::ui::Button>();
    // The card is what a finger lands on: without it the cell never hears the tap.
    auto* face = slot->GetComponent<engine::ui::Image>();
    face->raycastTarget = true;
    cell->_button->targetGraphic = face;
    // Created before the icon and the name, so the selection colour lies over the card's face but
    // under the candidate's picture and text.
    GameObject* mark = Card(slot, "Selected", {0, 0}, {470, 220}, T().highlight.WithAlpha(0.85f));
    cell->_selectableImage = mark;
    cell->_playerIcon = Icon(slot, {-140, 0}, 160);
    cell->_abbreviationText = Name(slot, {90, 0}, {260, 120}, 40);
    // Cells are appended in slot order, so the index in _voteCells equals the number in the cell's
    // object name.
    view->_voteCells.emplace_back(cell);
  }
  GameObject* wait = Card(root, "WaitForOthersVote", {0, -780}, {820, 110}, T().primary);
  kit::LabelAt(wait, "Text", Tr("quorvel_waitOthersVote"), 42, T().onAccent, {0, 0}, {780, 100});
  view->_waitForOthersVote = wait;
  ui->_gameVotingView = view;
}

void BuildResultTitle(GameObject* parent, QV_UI* ui) {
  GameObject* root = nullptr;
  auto* view = ViewRoot<QV_GameResultTitleView>(parent, "GameResultTitleView", root);
  GameObject* card = Card(root, "Badge", {0, 60}, {860, 320}, T().surface, 60);
  kit::LabelAt(card, "Title", Tr("quorvel_resultTitle"), 96, T().accentDark, {0, 0}, {820, 260});
  GameObject* note = Card(root, "UnAnswerPlayerText", {0, -260}, {860, 110}, T().danger);
  kit::LabelAt(note, "Text", Tr("quorvel_unanswered"), 40, T().onAccent, {0, 0}, {820, 100});
  // The whole note is stored, background included, so the view can show the title with or without
  // it.
  view->_unAnswerPlayerText = note;
  ui->_gameResultTitleView = view;
}

void BuildGameResult(GameObject* parent, QV_UI* ui) {
  GameObject* root = nullptr;
  auto* view = ViewRoot<QV_GameResultView>(parent, "GameResultView", root);
  QuestionHeader(root, view->_questionCount, view->_questionText);
  view->_timerSlider = TimerBar(root, {0, 480});
  view->_timer = root->AddComponent<RxUnixTimeTimer>();
  for (int i = 0; i < QVViewTemplates::VoteSlots; ++i) {
    // Rows are 112 high at steps of 124, leaving gaps of 12. Slot 0 is centred at 340 and slot 7
    // at 340 - 868 = -528, which ends at -584, clear of the Next button that starts at -695.
    float y = 340.0f - static_cast<float>(i) * 124.0f;
    GameObject* row =
        Card(root, "ResultVoteCell" + std::to_string(i), {0, y}, {1000, 112}, T().surface, 24);
    auto* cell = row->AddComponent<QV_ResultVoteCell>();
    // Added first, so that it colours the row beneath the icon, the name and the gauge.
    GameObject* highlight = Card(row, "HighLight", {0, 0}, {1000, 112}, T().highlight, 24);
    cell->_highLight = highlight;
    cell->_playerIcon = Icon(row, {-440, 0}, 96);
    cell->_abbreviationText = Name(row, {-270, 0}, {220, 90}, 34);
    // The gauge slides in from the left inside a clipped track; its x is in the track's
    // units, measured from the track's right edge.
    GameObject* track = kit::Node(row, "GageTrack", {150, 0}, {640, 64});
    AddImage(track, T().field, Rounded(32))->SetType(engine::ui::Image::Type::Sliced);
    track->AddComponent<engine::ui::RectMask2D>();
    GameObject* gage = engine::GameObject::Create("Gage", track);
    // Anchor and pivot are both at the right edge. At x 0 the gauge would end flush with the
    // track's right edge; at -320 it ends in the middle of the 640-wide track, and at -640 it is
    // fully clipped.
    kit::Place(gage, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {QV_ResultVoteCell::RestX, 0}, {620, 56});
    AddImage(gage, T().accent, Rounded(28))->SetType(engine::ui::Image::Type::Sliced);
    cell->_gage = gage;
    cell->_percent = kit::LabelAt(row, "Percent", "0%", 40, T().primary, {420, 0}, {140, 90});
    view->_resultVoteCells.emplace_back(cell);
  }
  view->_nextButton =
      kit::MakeButton(root, "Next", Tr("quorvel_next"), T().accent, {0, -760}, {560, 130}, 52);
  // Has the same position and size as the Next button and is created after it, so while active it
  // covers the button exactly, and swapping the two causes no jump.
  GameObject* inactive = Card(root, "InactiveNext", {0, -760}, {560, 130}, T().disabled);
  kit::LabelAt(inactive, "Text", Tr("quorvel_next"), 52, T().onAccent, {0, 0}, {540, 120});
  view->_inactiveNextButton = inactive;
  ui->_gameResultView = view;
}

// The share button lies above the next button with a gap of 35: the first ends at -360 and the
// second starts at -395.
void BuildGameFinish(GameObject* parent, QV_UI* ui) {
  GameObject* root = nullptr;
  auto* view = ViewRoot<QV_GameFinishView>(parent, "GameFinishView", root);
  GameObject* card = Card(root, "Badge", {0, 200}, {860, 360}, T().surface, 60);
  kit::LabelAt(card, "Title", Tr("quorvel_finish"), 96, T().primary, {0, 0}, {820, 300});
  view->_shareButton =
      kit::MakeButton(root, "Share", Tr("quorvel_share"), T().primary, {0, -300}, {560, 120});
  view->_nextButton =
      kit::MakeButton(root, "Next", Tr("quorvel_next"), T().accent, {0, -460}, {560, 130}, 52);
  ui->_gameFinishView = view;
}

void BuildResultCell(GameObject* parent, QV_ResultView* view, int i) {
  // Cells are 216 high at steps of 236, leaving gaps of 20. With five slots the last is centred at
  // 420 - 944 = -524 and ends at -632, inside the card whose lower edge is at -700.
  float y = 420.0f - static_cast<float>(i) * 236.0f;
  GameObject* slot = Card(parent, "ResultCell" + std::to_string(i), {0, y}, {920, 216}, T().field);
  auto* cell = slot->AddComponent<QV_ResultCell>();
  cell->_questionText = kit::LabelAt(slot, "QuestionText", "", 34, T().ink, {0, 60}, {880, 90});
  // The three nodes MostVoter, MultipleMostVoter and NoApplicable share one position and size.
  // They are alternatives: a single name with picture, two names with a text for the others, or
  // the no-votes message. The cell holds the root of each so that it can show the fitting one.
  GameObject* single = kit::Node(slot, "MostVoter", {0, -50}, {880, 110});
  cell->_playerIcon = Icon(single, {-150, 0}, 100);
  cell->_userName_1 = Name(single, {80, 0}, {340, 90}, 44);
  cell->_mostVoter = single;
  GameObject* multiple = kit::Node(slot, "MultipleMostVoter", {0, -50}, {880, 110});
  cell->_userName_2 = Name(multiple, {-260, 0}, {280, 90}, 40);
  cell->_userName_3 = Name(multiple, {40, 0}, {280, 90}, 40);
  cell->_otherPersonText =
      kit::LabelAt(multiple, "OtherPerson", "", 34, T().muted, {320, 0}, {220, 90});
  cell->_multipleMostVoter = multiple;
  GameObject* none = kit::Node(slot, "NoApplicable", {0, -50}, {880, 110});
  kit::Label(none, Tr("quorvel_noVotes"), 40, T().muted);
  cell->_noApplicable = none;
  // The order matters: QV_ResultView::SetData gives the first question to the first cell appended
  // here.
  view->_resultCells.emplace_back(cell);
}

void BuildResult(GameObject* parent, QV_UI* ui) {
  GameObject* root = nullptr;
  auto* view = ViewRoot<QV_ResultView>(parent, "ResultView", root);
  GameObject* card = Card(root, "Panel", {0, 140}, {980, 1400}, T().surface);
  kit::LabelAt(card, "Title", Tr("quorvel_finalTitle"), 64, T().primary, {0, 620}, {900, 100});
  for (int i = 0; i < QVViewTemplates::ResultSlots; ++i) BuildResultCell(card, view, i);
  // Groups the three buttons and the waiting note under one parent, which lets
  // QV_ResultView::HideButtonRow remove them all with one call.
  GameObject* row = kit::Node(root, "ButtonRow", {0, -720}, {1000, 280});
  view->_buttonRow = row;
  view->_aggregatedButton = kit::MakeButton(row, "Aggregated", Tr("quorvel_aggregated"),
                                            T().primary, {-250, 60}, {460, 110}, 36);
  view->_shareButton =
      kit::MakeButton(row, "Share", Tr("quorvel_share"), T().primary, {250, 60}, {460, 110}, 36);
  view->_playAgainButton = kit::MakeButton(row, "PlayAgain", Tr("quorvel_playAgain"), T().accent,
                                           {0, -80}, {560, 120}, 44);
  // Lies at the same height as the play-again button because SetData shows either one or the
  // other, depending on who owns the room.
  GameObject* wait = Card(row, "WaitHost", {0, -80}, {760, 100}, T().primary.WithAlpha(0.9f));
  kit::LabelAt(wait, "Text", Tr("quorvel_waitHost"), 38, T().onAccent, {0, 0}, {740, 90});
  view->_textWaitHostObj = wait;
  ui->_resultView = view;
}

}  // namespace

// Passes the builder itself under the UI name; the explicit std::string is needed because a
// string_view does not convert to one implicitly.
void QVViewTemplates::Register() { TemplateRegistry::Register(std::string(UI), BuildUI); }

// The QV_UI must be added before the builders run, as each of them stores its view in it. Past
// results come after the other views so that they open on top of them.
GameObject* QVViewTemplates::BuildUI(GameObject* parent) {
  GameObject* root = kit::Fill(std::string(UI), parent);
  auto* ui = root->AddComponent<QV_UI>();
  BuildTitleLoading(root, ui);
  BuildRuleSetting(root, ui);
  BuildHowToPlay(root, ui);
  BuildGameStart(root, ui);
  BuildVoting(root, ui);
  BuildResultTitle(root, ui);
  BuildGameResult(root, ui);
  BuildGameFinish(root, ui);
  BuildResult(root, ui);
  BuildPastVotingResult(root, ui);
  // Last, so that it lies over every view.
  GameObject* shield = kit::Fill("Shield", root);
  kit::Panel(shield, Color{0, 0, 0, 0}, true);
  // The shield starts switched off; its panel has alpha 0, so it stays invisible even when
  // activated through ui->_shield.
  shield->SetActive(false);
  ui->_shield = shield;
  return root;
}

}  // namespace quorvel
