/*
 * Runs the owner's rule panel and the drawer's word entry. ModeRuleSetting steps through the
 * master's values, writes each choice to LMGameDataManager and then redraws itself. DrawingName
 * connects the keyboard to the text field and reports the word through its events, either on Done
 * or when time is up. Its Timer follows the current turn's scheduled end and stays idle until Init
 * has been called.
 */
#include "games/loomlet/views/LMPanels.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "frame/time/GameTime.h"
#include "frame/data/MasterDataManager.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/data/LMGameDataManager.h"
#include "server/UserDataManager.h"
#include "ui/kana/OutputTextField.h"
#include "ui/kana/SoftwareKeyboard.h"

namespace loomlet {

namespace {

// Without a manager the result is a default LoomLetMaster, so callers must check draw_times for
// being empty before they index it.
LoomLetMaster Master() {
  auto* master = common::MasterDataManager::Instance();
  return master ? master->GetLoomLetMaster() : LoomLetMaster{};
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Whole seconds left, a started second counting as a whole one.
std::string SecondsLeft(int64_t ms) {
  // Adding 999 before the division rounds up: 1 ms and 1000 ms both show 1, and 1001 ms shows 2.
  return ms > 0 ? std::to_string((ms + 999) / 1000) : std::string("0");
}

}  // namespace

// --- Rules ---

int ModeRuleSetting::MaxQuestion() {
  auto* users = common::UserDataManager::Instance();
  // At least one player is assumed, which keeps the division below from dividing by zero. With
  // five players 24 / 5 gives 4, so a master's limit of 6 is cut to 4.
  const int players = std::max(1, users ? users->NumberOfPlayers() : 1);
  // No turn may fall off the 24 cells of the turn order, the result chain and the share image.
  return std::max(1, std::min(Master().max_question_per_user, 24 / players));
}

// Finds the default drawing time's place in the table, so that minus and plus step from there:
// with {60, 90, 120} and a default of 90, _index becomes 1. The default number of turns is also
// capped by MaxQuestion, since it may be too high for this many players.
void ModeRuleSetting::Start() {
  const LoomLetMaster master = Master();
  _index = 0;
  for (size_t i = 0; i < master.draw_times.size(); ++i)
    if (master.draw_times[i] == master.default_draw_time) {
      _index = static_cast<int>(i);
      break;
    }
  if (LMGameDataManager* data = LMGameDataManager::Instance()) {
    data->SetDrawTime(master.default_draw_time);
    data->SetInputTime(master.input_time);
    data->SetQuestionNum(std::min(master.default_question_per_user, MaxQuestion()));
  }
  UpdateView();
}

// Turns stop at 1 and the table index at 0, so extra clicks at the lower end change nothing.
void ModeRuleSetting::OnClickMinus(Constants::RuleType rule) {
  LMGameDataManager* data = LMGameDataManager::Instance();
  const LoomLetMaster master = Master();
  if (data && rule == Constants::RuleType::QuestionNum)
    data->SetQuestionNum(std::max(1, data->QuestionNum() - 1));
  if (data && rule == Constants::RuleType::DrawTime && !master.draw_times.empty()) {
    _index = std::max(0, _index - 1);
    data->SetDrawTime(master.draw_times[static_cast<size_t>(_index)]);
  }
  UpdateView();
}

void ModeRuleSetting::OnClickPlus(Constants::RuleType rule) {
  LMGameDataManager* data = LMGameDataManager::Instance();
  const LoomLetMaster master = Master();
  if (data && rule == Constants::RuleType::QuestionNum)
    data->SetQuestionNum(std::min(MaxQuestion(), data->QuestionNum() + 1));
  if (data && rule == Constants::RuleType::DrawTime && !master.draw_times.empty()) {
    // Clamped to the last entry: with three times, index 2 stays 2. The cast to int comes before
    // the subtraction so that the arithmetic is signed.
    _index = std::min(static_cast<int>(master.draw_times.size()) - 1, _index + 1);
    data->SetDrawTime(master.draw_times[static_cast<size_t>(_index)]);
  }
  UpdateView();
}

void ModeRuleSetting::UpdateView() {
  const LoomLetMaster master = Master();
  LMGameDataManager* data = LMGameDataManager::Instance();
  const int last = static_cast<int>(master.draw_times.size()) - 1;
  if (_index == 0) {
    Show(_drawMinus, false);
  } else if (_index < last) {
    Show(_drawMinus, true);
    Show(_drawPlus, true);
  } else {
    Show(_drawMinus, true);
    Show(_drawPlus, false);
  }
  const int turns = data ? data->QuestionNum() : 1;
  const int most = MaxQuestion();
  // Each turn button is hidden at its own limit. If only one turn is possible, both are hidden.
  Show(_questionMinus, turns > 1);
  Show(_questionPlus, turns < most);
  auto* users = common::UserDataManager::Instance();
  if (_playersText) _playersText->SetText(std::to_string(users ? users->NumberOfPlayers() : 0));
  if (_drawTimeText && _index <= last && last >= 0)
    _drawTimeText->SetText(std::to_string(master.draw_times[static_cast<size_t>(_index)]));
  if (_questionText) _questionText->SetText(std::to_string(turns));
}

void ModeRuleSetting::SetStartInteractable(bool on) {
  if (_startButton) _startButton->SetInteractable(on);
}

// --- Word-entry countdown ---

void Timer::Init(int64_t fullTimeMS, std::function<void()> onTimeUp) {
  // Arms the countdown, also for a second run, since _timedUp is cleared. The text set here stands
  // until the next Update replaces it.
  _onTimeUp = std::move(onTimeUp);
  if (_timeText) _timeText->SetText(std::to_string(fullTimeMS / 1000));
  _initialized = true;
  _timedUp = false;
}

// Compares the clock with the turn's scheduled end on each update instead of counting down, so
// slow frames add no drift and a changed end time is followed.
void Timer::Update() {
  if (!_initialized || _timedUp) return;
  GameScene* scene = GameScene::Instance();
  const GameOrderData* turn = scene ? scene->GetCurrentOrderData() : nullptr;
  // The schedule is in seconds and the clock in milliseconds: 12.3456 becomes 12346.
  const int64_t end = turn ? static_cast<int64_t>(std::llround(turn->schedule_end_time * 1000)) : 0;
  const int64_t now = GameTime::UnixTimeStampMSNow();
  if (end - now > 0) {
    if (_timeText) _timeText->SetText(SecondsLeft(end - now));
    if (_timerListener) _timerListener(now, end);
    return;
  }
  if (_timerListener) _timerListener(now, end);
  // The flag is set and the callback moved to a local before it runs. It therefore fires once per
  // Init, and stays alive even if it arms this timer again.
  _timedUp = true;
  auto action = std::move(_onTimeUp);
  _onTimeUp = nullptr;
  if (_timeText) _timeText->SetText("0");
  if (action) action();
}

// --- Word entry ---

void DrawingName::Init(int64_t fullTimeMS, WordListener onText, WordListener onDone,
                       WordListener onTimeUp) {
  // At least 1, because the bar's fill divides by it.
  _fullTimeMS = std::max<int64_t>(1, fullTimeMS);
  if (onText && _outputTextField) _outputTextField->_outputListener = std::move(onText);
  // The panel's own listeners live as long as it does.
  if (onDone) (void)OnClickListener.Connect(std::move(onDone)).Release();
  if (onTimeUp) (void)TimeUpListener.Connect(std::move(onTimeUp)).Release();
  if (_keyboard) {
    _keyboard->Init(SoftwareKeyboard::LanguageType::jp_typeA);
    engine::Ref<OutputTextField> field = _outputTextField;
    _keyboard->_inputListener = [field](const KeyData& key) {
      if (field) field->SetOutputText(key);
    };
  }
  if (_timer) {
    engine::Ref<DrawingName> self(this);
    // The fill is the share of time left: 7500 ms of 30000 gives 0.25.
    _timer->_timerListener = [self](int64_t now, int64_t end) {
      if (self && self->_timeBar)
        self->_timeBar->SetFillAmount(static_cast<float>(end - now) /
                                      static_cast<float>(self->_fullTimeMS));
    };
    _timer->Init(_fullTimeMS, [self] {
      if (self) self->TimeUp();
    });
  }
}

std::string DrawingName::Word() const {
  return _outputTextField ? _outputTextField->GetOutputText() : std::string();
}

bool DrawingName::CanClose() const { return !Word().empty(); }

// An empty word can't be sent. Listeners get the word before the panel is destroyed, so they can
// still use the panel during the call.
void DrawingName::OnClickDone() {
  if (!CanClose()) return;
  const std::string word = Word();
  OnClickListener.Invoke(word);
  engine::Destroy(gameObject());
}

void DrawingName::OnclickBack() {
  if (_outputTextField) _outputTextField->DeleteText();
}

// Unlike Done, this passes on an empty word too and leaves the panel in place.
void DrawingName::TimeUp() { TimeUpListener.Invoke(Word()); }

// Shows a copy of the pixels, so later changes to the source don't appear here until the next
// call. The copy is made once and then reused.
void DrawingName::SetTexture(const engine::render::TexturePtr& texture) {
  if (!texture) return;
  if (!_pictureCopy) {
    _pictureCopy = std::make_shared<engine::render::Texture>(texture->Width(), texture->Height());
    _pictureCopy->SetFilter(engine::render::FilterMode::Point);
  }
  _pictureCopy->Pixels() = texture->Pixels();
  _pictureCopy->Apply();
  if (_picture) _picture->SetTexture(_pictureCopy);
}

}  // namespace loomlet
