/*
 * Runs one question as an exchange between the view, the network and the server's pushes. OnEnable
 * builds the view and wires its callbacks; taps, picks and expired timers become network requests,
 * and the public methods turn the pushes into view changes. A wrong or timed-out answer leads to
 * Reopen, which resumes the text or closes the question, while a correct answer or an expired buzz
 * window leads to QuizResult and from there to the next question or the final result. Callbacks
 * are tied to the _question number, which changes on both enable and disable.
 */
#include "games/buzzer_quiz/play/BQStateGameMain.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/util/IfAlive.h"
#include "frame/states/StateManager.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/buzzer_quiz/BQMainScene.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"
#include "games/buzzer_quiz/play/BQAudioWrapper.h"
#include "games/buzzer_quiz/play/BQGameMainView.h"
#include "games/buzzer_quiz/play/BQPlayStateShared.h"
#include "games/buzzer_quiz/play/BQPlayTemplates.h"
#include "games/buzzer_quiz/play/BQStateGameResult.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace buzzer_quiz {

namespace {
using AnswerStatus = Constants::AnswerStatus;

using playstate::QuizView;
using playstate::Record;
}  // namespace

void BQStateGameMain::OnEnable() {
  // Raised before anything is wired, so the callbacks created below carry the new number and
  // leftovers of an earlier question no longer match.
  ++_question;
  _questionTimers.Clear();
  // Kept apart from the record, which may move on while this screen is still up: the requests sent
  // from here name the question the player actually sees.
  _shownProgress = Record().quiz_progress;
  _buzzerBlock = false;
  _isAnswererWaitingWebSocket = false;
  engine::GameObject* root = UIRoots().empty() ? gameObject() : UIRoots().front();
  engine::GameObject* go = BQPlayTemplates::Instantiate(BQPlayTemplates::GameMainView, root);
  _gameMainView = go ? go->GetComponent<BQGameMainView>() : nullptr;
  if (BQGameDataManager* data = BQGameDataManager::Instance())
    data->InitExclutionAnswerCharaIndexes();
  if (!_gameMainView) {
    engine::Log::Error("BQStateGameMain: no BQGameMainView");
    return;
  }
  int quizLimitTime = 0;
  int answerTime = 0;
  if (BQMasterManager* master = BQMasterManager::Instance())
    if (const BQMaster* m = master->MasterData()) {
      quizLimitTime = m->quiz_limit_time;
      answerTime = m->answer_time;
    }
  const BQGameData& record = Record();
  _gameMainView->Init(record, quizLimitTime, answerTime);
  _gameMainView->ShowTextFeed(record);
  _gameMainView->SetOnClickReportListener(Guard([this] { OnClickReport(); }));
  _gameMainView->_onClickAnswerListener = Guard([this] { OnClickAnswer(); });
  _gameMainView->_timeUpCallBack = Guard([this] { OnBuzzerTimeUp(); });
  _gameMainView->_answerTimeUpListener = Guard([this] { OnAnswerTimeUp(); });
  // A fast player may have won the buzz while this device still showed the intro.
  if (record.answer_status == AnswerStatus::Answering && record.answer_user_id != 0)
    PressBuzzer(record);
}

void BQStateGameMain::OnDisable() {
  // The number changes before the view is destroyed, so a guarded callback or network reply
  // arriving from now on does nothing.
  ++_question;
  _shownProgress = 0;
  _questionTimers.Clear();
  if (_gameMainView) {
    _gameMainView->_onClickAnswerListener = nullptr;
    _gameMainView->_timeUpCallBack = nullptr;
    engine::Destroy(_gameMainView->gameObject());
  }
  _gameMainView = nullptr;
}

// The number is copied when the callback is made and compared when it runs. A callback made in
// question 3 finds 4 after OnDisable and is dropped, even if this object is still alive.
std::function<void()> BQStateGameMain::Guard(std::function<void()> fn) {
  engine::Ref<BQStateGameMain> self(this);
  const uint64_t question = _question;
  return [self, question, fn = std::move(fn)] {
    if (self && self->_question == question && fn) fn();
  };
}

BQGameMainView* BQStateGameMain::ViewFor(const char* push) {
  if (!_gameMainView || !gameObject()->ActiveInHierarchy()) {
    // The record is merged anyway; the next question's screen draws from it.
    engine::Log::Info(std::string("BQStateGameMain: ") + push + " with no question on screen");
    return nullptr;
  }
  return _gameMainView.Get();
}

void BQStateGameMain::OnClickAnswer() {
  if (_buzzerBlock) return;
  // Blocked before the request goes out, so a double tap sends one press. The reply lifts the
  // block whatever its result; a won buzz arrives separately through PressBuzzer.
  _buzzerBlock = true;
  NetworkManager* network = NetworkManager::Instance();
  if (!network) {
    _buzzerBlock = false;
    return;
  }
  engine::Ref<BQStateGameMain> self(this);
  const uint64_t question = _question;
  network->BuzzerQuizPressBuzzer(_shownProgress, [self, question](const auto&) {
    if (self && self->_question == question) self->_buzzerBlock = false;
  });
}

// Shows who won the buzz, then after ClaimPauseSeconds opens the picker for the winner or the
// waiting view for the others. The timer reads the record again rather than keeping gameData,
// because another push may have been merged during the pause.
void BQStateGameMain::PressBuzzer(const BQGameData& gameData) {
  BQGameMainView* view = ViewFor("PressBuzzer");
  if (!view) return;
  view->RightToAnswer(gameData);
  _questionTimers.Add(engine::rx::Timer(ClaimPauseSeconds, Guard([this] {
                                          const BQGameData& record = Record();
                                          if (!_gameMainView) return;
                                          if (record.answer_user_id ==
                                              common::UserDataManager::UserIDWithExceptObserver()) {
                                            ShowAnswer(record);
                                          } else {
                                            engine::Log::Info("PressBuzzer の解答待ち");
                                            _gameMainView->ShowWaitingAnswer(record);
                                          }
                                        }))
                          .AddTo(this));
}

void BQStateGameMain::ShowAnswer(const BQGameData& gameData) {
  if (!_gameMainView) return;
  engine::Ref<BQStateGameMain> self(this);
  const uint64_t question = _question;
  _gameMainView->ShowAnswer(gameData, [self, question](int index) {
    if (self && self->_question == question) self->OnPick(index);
  });
}

void BQStateGameMain::OnPick(int index) {
  // While this is set, OnAnswerTimeUp stays silent: a pick already on its way must not be followed
  // by a time-up for the same answer.
  _isAnswererWaitingWebSocket = true;
  const uint64_t pick = ++_pick;
  NetworkManager* network = NetworkManager::Instance();
  if (!network) return;
  engine::Ref<BQStateGameMain> self(this);
  const uint64_t question = _question;
  network->BuzzerQuizAnswer(
      _shownProgress, index, [self, question, pick](const std::shared_ptr<Network>& n) {
        if (!self || self->_question != question) return;
        // Success changes nothing here, since the verdict comes as a push to Answer, which clears
        // the waiting flag.
        if (!n || n->ResultCode() == Network::NetworkResultCode::Success) return;
        BQGameMainView* view = self->_gameMainView.Get();
        // The time ran out while the failed pick was pending and OnAnswerTimeUp held its report
        // back, so the report is sent now instead of reopening the picker.
        if (view && view->IsAnswerTimeUp()) {
          if (NetworkManager* net = NetworkManager::Instance())
            net->BuzzerQuizAnswerTimeUp(self->_shownProgress, {});
          return;
        }
        // A verdict that will never come must not freeze the picker: the pick may be made
        // again while the answer time lasts.
        if (self->_pick != pick || !self->_isAnswererWaitingWebSocket) return;
        engine::Log::Warning("BQStateGameMain: the pick failed; the picker is open again");
        self->_isAnswererWaitingWebSocket = false;
        if (view) view->ReopenPicker();
      });
}

void BQStateGameMain::OnAnswerTimeUp() {
  if (_isAnswererWaitingWebSocket) return;
  if (NetworkManager* network = NetworkManager::Instance())
    network->BuzzerQuizAnswerTimeUp(_shownProgress, {});
}

void BQStateGameMain::OnBuzzerTimeUp() {
  _buzzerBlock = true;
  if (NetworkManager* network = NetworkManager::Instance())
    network->BuzzerQuizBuzzerTimeUp(_shownProgress, {});
}

void BQStateGameMain::Answer(const BQGameData& gameData) {
  // Done before the view check, so a push that finds no question on screen still ends the wait and
  // outdates the pending pick.
  _isAnswererWaitingWebSocket = false;
  ++_pick;
  BQGameMainView* view = ViewFor("Answer");
  if (!view) return;
  const bool self = gameData.answer_user_id == common::UserDataManager::UserIDWithExceptObserver();
  // Both continuations read the record when they run, after the view has finished its part, and
  // not the record this push came with.
  auto reopen = Guard([this] { Reopen(); });
  auto result = Guard([this] { QuizResult(Record()); });
  switch (gameData.answer_status) {
    // Still answering means the answer goes on: the answering player gets the picker again with
    // the new data, the others an updated waiting view.
    case AnswerStatus::Answering:
      if (self) {
        BQAudioWrapper::PlaySfx(BQAudioWrapper::QuizInput);
        ShowAnswer(gameData);
      } else {
        view->ShowWaitingAnswer(gameData);
      }
      break;
    case AnswerStatus::CorrectAnswer:
      if (self)
        view->CorrectAnswer(gameData, result);
      else
        view->CorrectWaitingAnswer(gameData, result);
      break;
    case AnswerStatus::IncorrectAnswer:
      // Recorded before the view gets the reopen callback, because Reopen asks the same manager
      // whether a correct answer is still possible.
      if (BQGameDataManager* data = BQGameDataManager::Instance())
        data->SetExclusionAnswerCharIndexes(gameData);
      if (self)
        view->InCorrectAnswer(Record(), reopen);
      else
        view->InCorrectWaitingAnswer(Record(), reopen);
      break;
    case AnswerStatus::None:
      break;
  }
}

// Ends in Reopen like a wrong answer, but records no exclusion, as no choice was made.
void BQStateGameMain::AnswerTimeUp(const BQGameData& gameData) {
  BQGameMainView* view = ViewFor("AnswerTimeUp");
  if (!view) return;
  auto reopen = Guard([this] { Reopen(); });
  if (gameData.answer_user_id == common::UserDataManager::UserIDWithExceptObserver())
    view->TimeUpAnswer(gameData, reopen);
  else
    view->TimeUpWaitingAnswer(gameData, reopen);
}

// Nobody is answering when the buzz window expires, so this goes straight to the result without
// passing through Reopen.
void BQStateGameMain::BuzzerTimeUp(const BQGameData& gameData) {
  engine::Log::Info("BuzzerTimeUp");
  BQGameMainView* view = ViewFor("BuzzerTimeUp");
  if (!view) return;
  view->BuzzerTimeUp(gameData, Guard([this] { QuizResult(Record()); }));
}

// Decides how a question goes on after a failed answer: with no correct answer left it is closed
// through QuizResult, otherwise the text feed resumes and the buzz is open again.
void BQStateGameMain::Reopen() {
  if (!_gameMainView) return;
  BQGameDataManager* data = BQGameDataManager::Instance();
  const BQGameData& record = Record();
  if (data && data->IsNoCorrectAnswer()) {
    _gameMainView->NoCorrectAnswer(record, Guard([this] { QuizResult(Record()); }));
    return;
  }
  _gameMainView->ShowTextFeed(record);
}

// The event and the change of state wait for the view's callback, so the result is shown in full
// first. Whether the game is finished is read at that moment.
void BQStateGameMain::QuizResult(const BQGameData& gameData) {
  if (!_gameMainView) return;
  _gameMainView->QuizResult(gameData, Guard([this] {
                              FireBaseEvent();
                              if (Record().is_finished) {
                                if (StateManager* states = StateManager::Instance())
                                  states->ChangeState<BQStateGameResult>();
                                return;
                              }
                              StartNext();
                            }));
}

void BQStateGameMain::StartNext() {
  // With a scene present, the scene takes over the advance and no timer is started here.
  if (BQMainScene* scene = BQMainScene::Instance()) {
    scene->Next();
    return;
  }
  // Repeated until the next question's push leaves this state.
  _questionTimers.Add(
      engine::rx::Timer(0, NextRepeatSeconds,
                        common::IfAlive(this,
                                        [](BQStateGameMain& self) {
                                          if (NetworkManager* network = NetworkManager::Instance())
                                            network->BuzzerQuizNext(self._shownProgress, {});
                                        }))
          .AddTo(this));
}

void BQStateGameMain::OnClickReport() {
  const BQGameQuestionData* question = Record().CurrentQuestion();
  const std::string id = question ? std::to_string(question->id) : std::string("0");
  QuizView("name", "report");
  QuizView("question_id", id);
  if (_reportToast) _reportToast();
}

void BQStateGameMain::FireBaseEvent() {
  const BQGameData& record = Record();
  const BQGameQuestionData* question = record.CurrentQuestion();
  QuizView("name", "question");
  QuizView("question_id", question ? std::to_string(question->id) : std::string("0"));
  // Everything but a correct answer counts as incorrect, including a question nobody answered.
  QuizView("answer", record.answer_status == AnswerStatus::CorrectAnswer ? "correct" : "incorrect");
}

}  // namespace buzzer_quiz
