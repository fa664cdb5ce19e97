/*
 * Plays one seat by calling the views' click handlers and injecting pointer input for the drawing.
 * PlayUnattended runs once per frame, looks at the current state and lets that screen's branch
 * wait, draw, answer or press. The frame count and the pressed flag live in a service of the world
 * and start afresh when the current state object changes. Until both the state manager and the
 * data manager exist, a call does nothing and returns false.
 */
#include "games/drawing_quiz/DQUnattendedPlay.h"

#include <cmath>
#include <string>

#include "engine/World.h"
#include "engine/input/PointerInput.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frame/states/StateManager.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "games/drawing_quiz/flow/DQStates.h"
#include "games/drawing_quiz/views/DQAnswerInputView.h"
#include "games/drawing_quiz/views/DQCompareAnswersView.h"
#include "games/drawing_quiz/views/DQDrawingView.h"
#include "games/drawing_quiz/views/DQQuestionView.h"
#include "games/drawing_quiz/views/DQRuleSettingView.h"
#include "games/drawing_quiz/views/DQThemeSelectView.h"
#include "server/UserDataManager.h"

namespace drawing_quiz {

namespace {
// Frames a screen is up before a hand would press.
constexpr int kFramesBeforePress = 45;
// Step 0 puts the pointer down, steps 1 to 40 move it and step 41 lifts it.
constexpr int kStrokeFrames = 40;

// The state pointer is only compared, never followed, so it does no harm if that state is gone by
// the next frame.
struct Unattended {
  const StateBase* state = nullptr;
  int frames = 0;
  bool pressed = false;
};

// A point of a circle across the player's own canvas, in screen coordinates.
engine::Vec2 CanvasPoint(DQDrawing* plane, int step) {
  // Corners 0 and 2 are opposite, so u and v are fractions of the plane's width and height. The
  // doubled angle in v makes the path a closed figure of eight inside the plane: u stays within
  // 0.2 to 0.8 and v within 0.26 to 0.74. Step 0 gives (0.8, 0.5), step 5 about (0.71, 0.74), step
  // 10 the centre, and step 40 is back at the start.
  engine::Vec3 c[4];
  engine::ui::RectTransform::Of(plane->gameObject())->GetWorldCorners(c);
  const float a = static_cast<float>(step) / kStrokeFrames * 6.2832f;
  const float u = 0.5f + 0.3f * std::cos(a), v = 0.5f + 0.3f * std::sin(a * 2) * 0.8f;
  return {c[0].x + u * (c[2].x - c[0].x), c[0].y + v * (c[2].y - c[0].y)};
}

void Draw(Unattended& me, DQStateDrawing& drawing) {
  DQDrawingManager* drawings = DQDrawingManager::Instance();
  DQDrawingView* view = drawing.DrawingView();
  if (!drawings || !drawings->MyDrawing() || !view || me.pressed) return;
  using P = engine::input::PointerInput::Phase;
  auto& events = engine::ui::EventSystem::Of(engine::World::Current());
  // Counted in frames on this screen: the pointer goes down on frame 45, moves on 46 to 85 and
  // lifts on 86. Nothing happens until frame 101, when step 56 presses finish. The pointer id
  // stays 1 throughout, so the events belong to one stroke.
  const int step = me.frames - kFramesBeforePress;
  if (step < 0) return;
  if (step <= kStrokeFrames) {
    events.InjectPointer(
        {1, step == 0 ? P::Down : P::Move, CanvasPoint(drawings->MyDrawing(), step), {}});
    return;
  }
  if (step == kStrokeFrames + 1) {
    events.InjectPointer({1, P::Up, {0, 0}, {}});
    return;
  }
  if (step > kStrokeFrames + 15) {
    view->OnClickFinish();
    me.pressed = true;
  }
}

void Answer(Unattended& me, DQStateGameMain& main) {
  DQAnswerInputView* input = main.AnswerInputView();
  if (!input || !input->gameObject()->ActiveSelf() || me.pressed) return;
  // Frames count from entering the state, not from the input view appearing, so a view shown after
  // frame 45 is answered at once.
  if (me.frames < kFramesBeforePress) return;
  me.pressed = true;
  DQGameDataManager* data = DQGameDataManager::Instance();
  const DQGameData& record = data->GameData();
  const DQOrderData* order = record.CurrentOrderData();
  std::string text = "ぬ";
  // Odd orders get the theme name of the order's user and even ones the fixed text, so order 1 is
  // answered with the theme and order 2 is not. The fixed text also stands in when no name is
  // found.
  if (order && record.current_order % 2 == 1)
    text = record.GetThemeName(order->user_id).value_or(text);
  auto* presenter = main.gameObject()->GetComponent<DQAnswerPresenter>();
  if (!presenter) return;
  // The text is entered as key presses, one per code point, so a three-character name makes three
  // OnKey calls before finish is pressed.
  for (char32_t cp : engine::text::DecodeUtf8(text)) {
    KeyData key;
    engine::text::AppendUtf8(key._default, cp);
    presenter->OnKey(key);
  }
  input->OnClickFinish();
}
}  // namespace

bool PlayUnattended(const std::vector<int>& rules) {
  StateManager* states = StateManager::Instance();
  if (!states || !DQGameDataManager::Instance()) return false;
  Unattended& me = engine::World::Current().Service<Unattended>();
  StateBase* current = states->CurrentState();
  // A new state object resets the count, so the first call on a screen sees frame 1 and earlier
  // presses are forgotten.
  if (current != me.state) {
    me = {};
    me.state = current;
  }
  ++me.frames;
  if (states->GetCurrentState<DQStateGameResult>()) return true;
  if (auto* setting = states->GetCurrentState<DQStateRuleSetting>()) {
    // The equality holds on a single frame per screen, so no pressed flag is needed here, nor in
    // the theme branch.
    if (setting->RuleSettingView() && me.frames == kFramesBeforePress)
      setting->RuleSettingView()->OnClickGameStart();
  } else if (auto* theme = states->GetCurrentState<DQStateThemeSelect>()) {
    if (theme->ThemeSelectView() && me.frames == kFramesBeforePress)
      theme->ThemeSelectView()->OnClickDecision();
  } else if (auto* drawing = states->GetCurrentState<DQStateDrawing>()) {
    Draw(me, *drawing);
  } else if (auto* start = states->GetCurrentState<DQStateGameStart>()) {
    // The longer wait leaves the question on screen for 200 frames before the answer button is
    // pressed.
    if (start->QuestionView() && !me.pressed && me.frames > 200) {
      me.pressed = true;
      start->QuestionView()->OnClickAnswer();
    }
  } else if (auto* main = states->GetCurrentState<DQStateGameMain>()) {
    Answer(me, *main);
  } else if (auto* compare = states->GetCurrentState<DQStateCompareAnswers>()) {
    DQCompareAnswersView* view = compare->CompareAnswersView();
    // This press waits for the footer to accept input instead of for a number of frames.
    if (view && view->IsFooterInteractable() && !me.pressed) {
      me.pressed = true;
      view->OnClickNext();
    }
  }
  return false;
}

// Returns 0 while there is no data manager.
int Progress() {
  DQGameDataManager* data = DQGameDataManager::Instance();
  return data ? data->GameData().current_order : 0;
}

}  // namespace drawing_quiz
