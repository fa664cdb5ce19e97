/*
 * Puts the turn's answers on screen with a sliding title and a footer that unlocks after a delay.
 * Build assembles the node tree and stores the references; Init must follow, as it takes the two
 * callbacks, hides title, cells and footer, and starts the countdown. StartTitleVfx then plays the
 * title and reports its end through a callback, and ShowUI brings in the cells and the footer.
 * Next is locked and unlocked through one function that keeps the canvas group and the covers in
 * step.
 */
#include "games/drawing_quiz/views/DQCompareAnswersView.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/util/IfAlive.h"
#include "frame/content/ImageLoaderProg.h"
#include "frame/tween/UITweenAnimation.h"
#include "frame/tween/UITweenSequence.h"
#include "games/drawing_quiz/data/DQMasterManager.h"
#include "games/drawing_quiz/views/DQViewKit.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace drawing_quiz {

namespace {
// Shared by the cover put on the Next button and by the group that looks covers up by name, so the
// two cannot drift apart.
constexpr const char* kFooterCover = "DisableImage";

// Scales the colour channels and leaves alpha alone, so a k below 1 darkens: 0.8 turns a channel
// of 0.5 into 0.4.
engine::Color Shade(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
}  // namespace

void DQCompareAnswersView::Init(const TimeStampData& window, std::function<void()> onClickNext,
                                std::function<void()> onTimesUp) {
  _onClickNext = std::move(onClickNext);
  _onTimesUp = std::move(onTimesUp);
  HideTitle();
  HideAnswers();
  HideFooter();
  // Next stays locked until the timer's notification below; without a timer Init ends here with
  // the footer still locked.
  setFooterInteractable(false);
  if (!_timer) return;
  _timer->Init(window, AlertSeconds, common::IfAlive(this, &DQCompareAnswersView::OnTimesUp), 0,
               false);
  _timer->StartTimer();
  int resultTime = 0;
  if (DQMasterManager* master = DQMasterManager::Instance())
    resultTime = master->MasterData().result_time;
  // The mark is given in seconds left, not seconds passed: a result_time of 30 gives 30 - 10 = 20,
  // which is reached 10 s into the window.
  _timer->SetNotification(
      static_cast<float>(resultTime - NextCoveredSeconds),
      common::IfAlive(this, [](DQCompareAnswersView& self) { self.setFooterInteractable(true); }));
}

// With no title object the callback runs at once, so the caller's flow goes on. If the view or the
// title disappears while the picture is loading, the callback is dropped.
void DQCompareAnswersView::StartTitleVfx(std::function<void()> onComplete) {
  if (!_titleImageObj) {
    if (onComplete) onComplete();
    return;
  }
  engine::Ref<DQCompareAnswersView> self(this);
  // Owns onComplete and a checked reference instead of a bare this, because the loader can call
  // back after this function has returned.
  auto play = [self, onComplete = std::move(onComplete)] {
    if (!self || !self->_titleImageObj) return;
    self->_titleImageObj->SetActive(true);
    auto* sequence = self->_titleImageObj->GetComponent<UITweenSequence>();
    auto done = [self, onComplete] {
      if (self) self->HideTitle();
      if (onComplete) onComplete();
    };
    // A title without a sequence counts as finished straight away, so the caller is not left
    // waiting.
    if (sequence)
      sequence->Play(done);
    else
      done();
  };
  auto* loader = _titleImageObj->GetComponent<common::ImageLoaderProg>();
  if (!loader) return play();
  loader->Load([self, play] {
    if (!self || !self->_titleImageObj) return;
    auto* image = self->_titleImageObj->GetComponent<engine::ui::Image>();
    // The loader calling back does not prove success; only a sprite on the image does. The
    // animation plays in both cases, with the live art left visible when there is no picture.
    const bool loaded = image && image->sprite();
    // Build gave the image a clear colour, so the picture would stay invisible without this.
    if (loaded) image->SetColor(engine::Color::White());
    viewkit::SetShown(self->_titleFallback, !loaded);
    play();
  });
}

void DQCompareAnswersView::ShowUI(bool isObserver, const DQGameData& record,
                                  const std::vector<DQGamePlayerAnswerData>& answers) {
  // With no answers nothing changes at all: the footer and the timer or waiting text also stay as
  // they were.
  if (answers.empty()) return;
  ShowAnswers(record, answers);
  ShowFooter();
  if (isObserver)
    HideTimer();
  else
    ShowTimer();
}

void DQCompareAnswersView::ShowAnswers(const DQGameData& record,
                                       const std::vector<DQGamePlayerAnswerData>& answers) {
  viewkit::SetShown(_answerCellViewRoot, true);
  ShowAnswerCells(_answerCellViews, record, answers);
}

void DQCompareAnswersView::SetPlayerIconDisconnect(const DQGameData& record) {
  // Inactive cells are skipped, so their user ID is never read. The result is passed on whether
  // true or false, so each call refreshes the state of every active cell.
  for (const auto& cell : _answerCellViews)
    if (cell && cell->gameObject()->ActiveSelf())
      cell->SetPlayerIconDisconnect(record.IsLeaveUser(cell->UserID()));
}

void DQCompareAnswersView::ShowTimer() {
  viewkit::SetShown(_timerRoot, true);
  viewkit::SetShown(_waitTextObj, false);
}

// The waiting text sits in the countdown's place in the footer, so the two are always switched as
// a pair.
void DQCompareAnswersView::HideTimer() {
  viewkit::SetShown(_timerRoot, false);
  viewkit::SetShown(_waitTextObj, true);
}

// The group decides whether the footer takes input and the covers show it; changing only one would
// make the button look different from how it behaves.
void DQCompareAnswersView::setFooterInteractable(bool flag) {
  if (_footerGroup) _footerGroup->interactable = flag;
  if (_footerCovers) _footerCovers->SetActive(!flag);
}

void DQCompareAnswersView::OnClickNext() {
  if (_onClickNext) _onClickNext();
}

void DQCompareAnswersView::OnTimesUp() {
  if (_onTimesUp) _onTimesUp();
}

engine::GameObject* DQCompareAnswersView::Build(engine::GameObject* parent) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = kit::Fill(TemplateName, parent);
  auto* view = root->AddComponent<DQCompareAnswersView>();

  auto* cells = kit::Node(root, "AnswerCellViewRoot", {0, -140}, {1000, 0});
  view->_answerCellViewRoot = cells;
  view->_answerCellViews = DQQuestionerView::BuildCells(cells);

  auto* footer = kit::Node(root, "Footer", {0, -870}, {1080, 180});
  kit::Panel(footer, theme.surface);
  view->_footerRoot = footer;
  view->_footerGroup = footer->AddComponent<engine::ui::CanvasGroup>();
  auto* next = kit::MakeButton(footer, "NextButton", kit::Translate("drawingquiz_next"),
                               theme.accent, {160, 0}, {560, 140}, 56);
  viewkit::BindClick(next, view, &DQCompareAnswersView::OnClickNext);
  viewkit::Cover(next->gameObject(), kFooterCover, false);
  view->_footerCovers = footer->AddComponent<common::GameObjectGroup>();
  view->_footerCovers->SetObjectName(kFooterCover);
  // The search goes by name, so it has to come after the cover has been created and the name set.
  view->_footerCovers->FindObject();
  auto* timerRoot = kit::Node(footer, "TimerRoot", {-330, 0}, {300, 140});
  view->_timerRoot = timerRoot;
  engine::GameObject* timer = DQTimer::Build(timerRoot);
  // Only the width is scaled down, to suit the narrow space left of the Next button; the height
  // stays as built.
  timer->transform().SetLocalScale({0.3f, 1, 1});
  view->_timer = timer->GetComponent<DQTimer>();
  auto* wait = kit::Node(footer, "WaitText", {-330, 0}, {360, 140});
  kit::Label(wait, kit::Translate("drawingquiz_waitNext"), 38, theme.muted);
  wait->SetActive(false);
  view->_waitTextObj = wait;

  // The title: a picture of the display language, in from the left, held, out to the right.
  // Until the picture has loaded (and should it fail) the same art is drawn live beneath it.
  auto* title = kit::Node(root, "TitleImage", {0, 0}, TitleSize);
  // Clear until a picture is loaded, so that the empty panel does not show as a plain rectangle
  // over the live art.
  kit::Panel(title, engine::Color::Clear());
  engine::GameObject* fallback = BuildTitleArt(title, kit::Translate("drawingquiz_compareTitle"));
  auto* loader = title->AddComponent<common::ImageLoaderProg>();
  loader->_fileName = TitlePicture;
  view->_titleFallback = fallback;
  title->AddComponent<UITweenSequence>();
  // The three tweens are added in playing order and take 0.35 + 0.8 + 0.35 = 1.5 s in a row. The
  // 1080 offset equals the title's width, so it starts and ends one full width away from the
  // centre.
  auto* in = title->AddComponent<UITweenAnimation>();
  in->SetMovePositions({-1080, 0, 0}, {0, 0, 0}, 0.35f, false, engine::Ease::OutCubic);
  auto* hold = title->AddComponent<UITweenAnimation>();
  hold->SetDuration(0.8f);
  auto* out = title->AddComponent<UITweenAnimation>();
  out->SetMovePositions({0, 0, 0}, {1080, 0, 0}, 0.35f, false, engine::Ease::InCubic);
  title->SetActive(false);
  view->_titleImageObj = title;
  return root;
}

engine::GameObject* DQCompareAnswersView::BuildTitleArt(engine::GameObject* parent,
                                                        const std::string& text) {
  namespace kit = common::kit;
  const auto& theme = common::Theme::Current();
  auto* art = kit::Fill("TitleArt", parent);
  // A ribbon across the screen with a pencil line above and below the words.
  kit::Box(art, "Ribbon", {0, 0}, TitleSize, theme.accent);
  // Sits flush with the ribbon's lower edge: the centre is at -360 / 2 + 12 = -168, so a height of
  // 24 covers -180 to -156.
  kit::Box(art, "RibbonShade", {0, -TitleSize.y / 2 + 12}, {TitleSize.x, 24},
           Shade(theme.accent, 0.8f));
  kit::Box(art, "LineTop", {0, 118}, {760, 8}, theme.onAccent);
  kit::Box(art, "LineBottom", {0, -118}, {760, 8}, theme.onAccent);
  // Created before the text so that the text lies over it, with the shadow showing 6 units to the
  // right and below.
  kit::LabelAt(art, "Shadow", text, 110, Shade(theme.accent, 0.7f), {6, -6}, {1000, 200});
  kit::LabelAt(art, "Text", text, 110, theme.onAccent, {0, 0}, {1000, 200});
  return art;
}

}  // namespace drawing_quiz
