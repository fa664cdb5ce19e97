// Requests of the server-driven turn games: buzzer quiz, drawing quiz, memory game, speed.
#include "engine/Json.h"
#include "engine/Log.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "server/drawing_quiz/DQSendEventData.h"

using platform::HttpMethod;

namespace {
// A Clear or Undo event's data: {"time": T}, one space after the colon.
std::string DQTimeData(int64_t time) { return "{\"time\": " + std::to_string(time) + "}"; }
}  // namespace

// --- Buzzer quiz ---

void NetworkManager::BuzzerQuizMasterGet(TextCallback onComplete) {
  // Reads in the two quizzes, meaning master data and game info, have no observer test, so an
  // observer can still load and follow the game.
  RequestCore(Param(BQBaseURL() + "/master", HttpMethod::Get, false), std::move(onComplete));
}

void NetworkManager::BuzzerQuizReady(TextCallback onComplete) {
  // This early return recurs in the quiz requests that change the game. An observer's call sends
  // nothing and leaves onComplete uncalled, so no follow-up step may depend on the callback alone.
  if (IsObserver()) return;
  RequestCore(Param(BQBaseURL() + "/ready", HttpMethod::Patch, false), std::move(onComplete));
}

// Sends the same request as the overload above and differs just in the callback type. A lambda
// that fits both types makes the call ambiguous, so pass a typed callback; a change to the path
// must be made in both.
void NetworkManager::BuzzerQuizReady(NetworkCallback onComplete) {
  if (IsObserver()) return;
  RequestCore(Param(BQBaseURL() + "/ready", HttpMethod::Patch, false), std::move(onComplete));
}

void NetworkManager::BuzzerQuizCreate(int32_t numberOfQuestions, int32_t endScore, int32_t genreID,
                                      int32_t genreType, NetworkCallback onComplete) {
  if (IsObserver()) return;
  // All four settings are sent as given, without a range check, so a zero question count or end
  // score would reach the server too.
  Json body = Body("buzzer_quiz", {{"number_of_questions", numberOfQuestions},
                                   {"end_score", endScore},
                                   {"genre_id", genreID},
                                   {"genre_type", genreType}});
  RequestCore(Param(BQBaseURL(), HttpMethod::Post, true, Compact(body)), std::move(onComplete));
}

void NetworkManager::BuzzerQuizGetInfo(TextCallback onComplete) {
  RequestCore(Param(BQBaseURL(), HttpMethod::Get, false), std::move(onComplete));
}

void NetworkManager::BuzzerQuizPressBuzzer(int32_t progress, NetworkCallback onComplete) {
  if (IsObserver()) return;
  // The progress goes into the path, so a press at progress 4 patches /press_buzzer/4. Answer,
  // next and both time-up requests carry it the same way, which ties each of them to one point in
  // the quiz.
  RequestCore(
      Param(BQBaseURL() + "/press_buzzer/" + std::to_string(progress), HttpMethod::Patch, false),
      std::move(onComplete));
}

void NetworkManager::BuzzerQuizAnswer(int32_t progress, int32_t index, NetworkCallback onComplete) {
  if (IsObserver()) return;
  // The body holds the index of the chosen answer and the path holds the progress. Swapping the
  // two int arguments would compile without a warning, so check their order at the call.
  Json body = Body("buzzer_quiz", {{"index", index}});
  RequestCore(Param(BQBaseURL() + "/answer/" + std::to_string(progress), HttpMethod::Patch, true,
                    Compact(body)),
              std::move(onComplete));
}

void NetworkManager::BuzzerQuizNext(int32_t progress, TextCallback onComplete) {
  if (IsObserver()) return;
  RequestCore(Param(BQBaseURL() + "/next/" + std::to_string(progress), HttpMethod::Patch, false),
              std::move(onComplete));
}

// There are two time limits with a path each: this one for pressing the buzzer, and
// BuzzerQuizAnswerTimeUp for answering after a press. They also take different callback types.
void NetworkManager::BuzzerQuizBuzzerTimeUp(int32_t progress, TextCallback onComplete) {
  if (IsObserver()) return;
  RequestCore(
      Param(BQBaseURL() + "/buzzer_timeup/" + std::to_string(progress), HttpMethod::Patch, false),
      std::move(onComplete));
}

void NetworkManager::BuzzerQuizAnswerTimeUp(int32_t progress, NetworkCallback onComplete) {
  if (IsObserver()) return;
  RequestCore(
      Param(BQBaseURL() + "/answer_timeup/" + std::to_string(progress), HttpMethod::Patch, false),
      std::move(onComplete));
}

void NetworkManager::BuzzerQuizRestart(TextCallback onComplete) {
  if (IsObserver()) return;
  RequestCore(Param(BQBaseURL() + "/restart", HttpMethod::Patch, false), std::move(onComplete));
}

// --- Drawing quiz ---

void NetworkManager::DrawingQuizMasterGet(TextCallback onComplete) {
  RequestCore(Param(DQBaseURL() + "/master", HttpMethod::Get, false), std::move(onComplete));
}

void NetworkManager::DrawingQuizReady(TextCallback onComplete) {
  if (IsObserver()) return;
  RequestCore(Param(DQBaseURL() + "/ready", HttpMethod::Patch, false), std::move(onComplete));
}

void NetworkManager::DrawingQuizCreate(int32_t genreID, int32_t themeLanguage,
                                       NetworkCallback onComplete) {
  if (IsObserver()) return;
  Json body = Body("drawing_quiz", {{"genre_id", genreID}, {"theme_language", themeLanguage}});
  RequestCore(Param(DQBaseURL(), HttpMethod::Post, true, Compact(body)), std::move(onComplete));
}

void NetworkManager::DrawingQuizThemeSelect(int32_t themeID, NetworkCallback onComplete) {
  if (IsObserver()) return;
  Json body = Body("drawing_quiz", {{"theme_id", themeID}});
  // The param is held in a local so its retry settings can be changed before sending. They apply
  // to this one request and leave the others at what Param sets.
  NetworkParam p = Param(DQBaseURL() + "/select_theme", HttpMethod::Patch, true, Compact(body));
  p.retryIntervalMS = DQThemeSelectRetryIntervalMS;
  p.retryMax = DQThemeSelectRetryMax;
  RequestCore(std::move(p), std::move(onComplete));
}

void NetworkManager::DrawingQuizAnswerInput(const std::string& answer, NetworkCallback onComplete) {
  if (IsObserver()) return;
  Json body = Body("drawing_quiz", {{"answer", answer}});
  // Sends the same body as DrawingQuizAnswerDecision, so the path is the sole difference: /input
  // here, /answer there. Mixing them up would give no error on this side.
  RequestCore(Param(DQBaseURL() + "/input", HttpMethod::Patch, true, Compact(body)),
              std::move(onComplete));
}

void NetworkManager::DrawingQuizAnswerDecision(const std::string& answer,
                                               NetworkCallback onComplete) {
  if (IsObserver()) return;
  Json body = Body("drawing_quiz", {{"answer", answer}});
  RequestCore(Param(DQBaseURL() + "/answer", HttpMethod::Patch, true, Compact(body)),
              std::move(onComplete));
}

void NetworkManager::DrawingQuizGetInfo(TextCallback onComplete) {
  RequestCore(Param(DQBaseURL(), HttpMethod::Get, false), std::move(onComplete));
}

void NetworkManager::DrawingQuizRestart(TextCallback onComplete) {
  if (IsObserver()) return;
  RequestCore(Param(DQBaseURL() + "/restart", HttpMethod::Patch, false), std::move(onComplete));
}

// With dummy set, the event stays on this device and the callback runs before the call returns;
// otherwise it runs when the server's reply is handled.
void NetworkManager::DrawingQuizEventUndo(int64_t time, bool dummy, DQEventCallback onComplete) {
  DrawingQuizEventUndo(CurrentSession(), time, dummy, std::move(onComplete));
}

void NetworkManager::DrawingQuizEventUndo(const SessionAddress& at, int64_t time, bool dummy,
                                          DQEventCallback onComplete) {
  DrawingQuizEvent(at, "DrawingQuizEvent::Undo", DQTimeData(time), dummy, std::move(onComplete));
}

void NetworkManager::DrawingQuizEventClear(int64_t time, bool dummy, DQEventCallback onComplete) {
  DrawingQuizEventClear(CurrentSession(), time, dummy, std::move(onComplete));
}

void NetworkManager::DrawingQuizEventClear(const SessionAddress& at, int64_t time, bool dummy,
                                           DQEventCallback onComplete) {
  DrawingQuizEvent(at, "DrawingQuizEvent::Clear", DQTimeData(time), dummy, std::move(onComplete));
}

// Always goes to the server, since dummy is passed as false. Hand over requestKey as a
// std::string: a bare string literal converts to bool before it converts to std::string, so it
// would pick the dummy overload above.
void NetworkManager::DrawingQuizEventUndo(int64_t time, const std::string& requestKey,
                                          DQEventCallback onComplete) {
  DrawingQuizEvent(CurrentSession(), "DrawingQuizEvent::Undo", DQTimeData(time), false,
                   std::move(onComplete), requestKey);
}

void NetworkManager::DrawingQuizEventClear(int64_t time, const std::string& requestKey,
                                           DQEventCallback onComplete) {
  DrawingQuizEvent(CurrentSession(), "DrawingQuizEvent::Clear", DQTimeData(time), false,
                   std::move(onComplete), requestKey);
}

void NetworkManager::DrawingQuizEvent(const SessionAddress& at, const std::string& type,
                                      const std::string& data, bool dummy,
                                      DQEventCallback onComplete, const std::string& requestKey) {
  // The local path answers in place of the server and uses neither the address nor the request
  // key. Callers must be ready for onComplete to run inside their own call, for example while they
  // hold a lock or walk a list.
  if (dummy) {
    // Returning before the counter is touched means that a dummy event without a callback uses up
    // no id.
    if (!onComplete) return;
    drawing_quiz::DQReceiveEventData local;
    local.drawing_quiz_event.type = type;
    local.drawing_quiz_event.data = data;
    // The post-increment hands out the current count and then raises it, so with a count of 5 this
    // event gets id 5 and the next one 6.
    local.drawing_quiz_event.id = _dqLocalEventCount++;
    local.drawing_quiz_event.user_id = common::UserDataManager::UserID();
    // The fixed 200 makes a local event look like a successful reply, so callbacks need no
    // separate case for it.
    onComplete(local, 200);
    return;
  }
  drawing_quiz::DQSendEventData send;
  send.drawing_quiz_event.type = type;
  send.drawing_quiz_event.data = data;
  Json body = send;
  NetworkParam param =
      Param(at, DQBaseURL() + "/drawing_quiz_events", HttpMethod::Post, true, Compact(body));
  // The header is added just for a non-empty key, so requests from the overloads without a key go
  // out without it.
  if (!requestKey.empty()) param.header.Add(RequestKeyHeader, requestKey);
  RequestCore(std::move(param),
              TextStatusCallback([type, data, onComplete](const std::string& text, int32_t status) {
                if (!onComplete) return;
                // Without a readable reply the sent event still comes back once, with no id.
                drawing_quiz::DQReceiveEventData received;
                auto reply = engine::json::Parse(text);
                // The object test keeps from_json away from valid JSON of another kind, such as a
                // list or a number.
                if (reply && reply->is_object()) from_json(*reply, received);
                // Setting type and data after reading the reply matters: done earlier, the
                // server's values could overwrite them. The callback can thus match the answer to
                // the event it sent.
                received.drawing_quiz_event.type = type;
                received.drawing_quiz_event.data = data;
                onComplete(received, status);
              }));
}

void NetworkManager::DrawingQuizFinishDrawing(NetworkCallback onComplete) {
  if (IsObserver()) return;
  RequestCore(Param(DQBaseURL() + "/finish_drawing", HttpMethod::Patch, true),
              std::move(onComplete));
}

void NetworkManager::DrawingQuizConfirmResult(NetworkCallback onComplete) {
  if (IsObserver()) return;
  RequestCore(Param(DQBaseURL() + "/confirm_result", HttpMethod::Patch, false),
              std::move(onComplete));
}

void NetworkManager::DrawingQuizNext(int32_t order, TextCallback onComplete) {
  if (IsObserver()) return;
  // As in the buzzer quiz, the step is part of the path: order 2 patches /next/2.
  RequestCore(Param(DQBaseURL() + "/next/" + std::to_string(order), HttpMethod::Patch, false),
              std::move(onComplete));
}

// --- Memory game ---

void NetworkManager::MemoryGameMasterGet(TextCallback onComplete) {
  RequestCore(Param(MGBaseURL() + "/master", HttpMethod::Get, false), std::move(onComplete));
}

void NetworkManager::MemoryGameReady(TextCallback onComplete) {
  NetworkParam p = Param(MGBaseURL() + "/ready", HttpMethod::Patch, false);
  // Ready has retry settings of its own here, unlike the ready requests of the other games. They
  // must be set before the param is moved into RequestCore.
  p.retryIntervalMS = MGReadyRetryIntervalMS;
  p.retryMax = MGReadyRetryMax;
  RequestCore(std::move(p), std::move(onComplete));
}

void NetworkManager::MemoryGameCreate(int32_t numberOfCards, TextCallback onComplete) {
  Json body = Body("memory_game", {{"number_of_cards", numberOfCards}});
  RequestCore(Param(MGBaseURL(), HttpMethod::Post, true, Compact(body)), std::move(onComplete));
}

void NetworkManager::MemoryGameGetInfo(TextCallback onComplete) {
  RequestCore(Param(MGBaseURL(), HttpMethod::Get, false), std::move(onComplete));
}

void NetworkManager::MemoryGameFirstSelectCard(int32_t cardID, NetworkCallback onComplete) {
  // The first and second pick go to the same /select path, and the key in the body tells them
  // apart. Card 12 as first pick is sent as first_select_card_id with the value 12.
  MemoryGameSelectCard("first_select_card_id", cardID, std::move(onComplete));
}

void NetworkManager::MemoryGameSecondSelectCard(int32_t cardID, NetworkCallback onComplete) {
  MemoryGameSelectCard("second_select_card_id", cardID, std::move(onComplete));
}

void NetworkManager::MemoryGameSelectCard(const std::string& paramName, int32_t cardID,
                                          NetworkCallback onComplete) {
  // The key is chosen at run time. The pointer from c_str() stays valid because paramName outlives
  // this whole method.
  Json body = Body("memory_game", {{paramName.c_str(), cardID}});
  RequestCore(Param(MGBaseURL() + "/select", HttpMethod::Patch, true, Compact(body)),
              std::move(onComplete));
}

void NetworkManager::MemoryGameNext(TextCallback onComplete) {
  // No order or progress is sent here, in contrast to the quizzes, so the request does not say
  // which turn it was meant for.
  RequestCore(Param(MGBaseURL() + "/next", HttpMethod::Patch, false), std::move(onComplete));
}

// --- Speed ---

void NetworkManager::SpeedMasterGet(TextCallback onComplete) {
  RequestCore(Param(SPBaseURL() + "/master", HttpMethod::Get, false), std::move(onComplete));
}

void NetworkManager::SpeedReady(TextCallback onComplete) {
  RequestCore(Param(SPBaseURL() + "/ready", HttpMethod::Patch, false), std::move(onComplete));
}

void NetworkManager::SpeedCreate(int32_t numberOfFields, NetworkCallback onComplete) {
  Json body = Body("speed", {{"number_of_fields", numberOfFields}});
  RequestCore(Param(SPBaseURL(), HttpMethod::Post, true, Compact(body)), std::move(onComplete));
}

void NetworkManager::SpeedGetInfo(TextCallback onComplete) {
  RequestCore(Param(SPBaseURL(), HttpMethod::Get, false), std::move(onComplete));
}

void NetworkManager::SpeedPlay(int32_t cardID, int32_t placementID, NetworkCallback onComplete) {
  // The card and the place it goes to travel together in one request. Both are plain ints, so
  // swapping them at the call would not be caught by the compiler.
  Json body = Body("speed", {{"card_id", cardID}, {"placement_id", placementID}});
  NetworkParam p = Param(SPBaseURL() + "/play", HttpMethod::Patch, true, Compact(body));
  // A play has its own retry interval and limit, set on this local param alone, so tuning them
  // does not affect dealing or the ready request.
  p.retryIntervalMS = SPPlayRetryIntervalMS;
  p.retryMax = SPPlayRetryMax;
  RequestCore(std::move(p), std::move(onComplete));
}

void NetworkManager::SpeedInformation(TextCallback onComplete) {
  // This is a separate route from SpeedGetInfo, which reads the game's base URL; the two are not
  // interchangeable.
  RequestCore(Param(SPBaseURL() + "/information", HttpMethod::Get, false), std::move(onComplete));
}

void NetworkManager::SpeedDeal(TextCallback onComplete) {
  RequestCore(Param(SPBaseURL() + "/deal", HttpMethod::Patch, false), std::move(onComplete));
}

void NetworkManager::SpeedTest(TextCallback onComplete) {
  // Built on BaseURL rather than SPBaseURL, so the path lies outside the game's own routes and
  // does not follow a change to them.
  RequestCore(Param(BaseURL() + "/test/ready", HttpMethod::Patch, false), std::move(onComplete));
}

void NetworkManager::SPDRequestGameData(NetworkCallback onComplete) {
  // Takes another way than the requests above: a named command goes through SendCommand, with no
  // URL or method chosen here. The nullopt means that the command carries no extra argument.
  SendCommand(CreateGeneralAPIBaseJson("RequestGameData", std::nullopt), std::move(onComplete));
}
