#pragma once
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "devtools/server/ReadyRule.h"

namespace devserver::drawing_quiz {

// The phase times of a game, in seconds, as the master reports them.
struct DrawingQuizTimes {
  int selectTheme = 60;
  int draw = 60;
  int answer = 30;
  int result = 30;
  // How long after a window's end the clients may still act: each window closes after the
  // clients' own shift of its countdown plus this.
  int grace = 3;

  // The times of "KESTRONA_DRAWING_QUIZ_TIMES" ("select,draw,answer,result" in seconds, each at
  // least 5; a short game for headless runs), else the defaults.
  static DrawingQuizTimes FromEnvironment();
};

// The drawing quiz's server side: the owner sets genre and language, every player picks one of
// three offered themes, all draw at once (their events are stored and pushed to all), then
// each drawing is a question for the others, judged here. Every reply and push carries the
// whole record under "drawing_quiz"; a refused request changes nothing.
class DrawingQuizRules : public ReadyGameRules {
 public:
  static constexpr const char* kFamily = "drawing_quiz";
  static constexpr const char* kReady = "DrawingQuizReady";
  static constexpr const char* kCreated = "DrawingQuizCreated";
  static constexpr const char* kNext = "DrawingQuizNext";
  static constexpr const char* kSelectTheme = "DrawingQuizSelectTheme";
  static constexpr const char* kEvent = "DrawingQuizEvent";
  static constexpr const char* kFinishDrawing = "DrawingQuizFinishDrawing";
  static constexpr const char* kInput = "DrawingQuizInput";
  static constexpr const char* kAnswerUpdated = "DrawingQuizAnswerUpdated";
  static constexpr const char* kAnswerFinished = "DrawingQuizAnswerFinished";
  static constexpr const char* kConfirmResult = "DrawingQuizConfirmResult";
  static constexpr const char* kUsersUpdated = "DrawingQuizUsersUpdated";
  static constexpr const char* kRestart = "DrawingQuizRestart";

  static constexpr int kJapanese = 22;
  static constexpr int kEnglish = 10;
  static constexpr int kThemesOffered = 3;
  static constexpr int kPlaybackSpeed = 3;
  static constexpr int kDefaultGenre = 1;
  static constexpr int kCorrectPoint = 2;
  static constexpr int kDrawerPoint = 1;
  // The clients' own shifts of the theme and answer countdowns (they act that much later).
  static constexpr int kSelectThemeShift = 5;
  static constexpr int kAnswerShift = 5;
  // Bounds on what a client may store.
  static constexpr std::size_t kMaxEventData = 64 * 1024;
  static constexpr std::size_t kMaxEvents = 20000;
  static constexpr std::size_t kMaxAnswerCodePoints = 32;

  enum Status { kNone = 0, kSelectingTheme = 1, kDrawing = 2, kAnswering = 3, kResult = 4 };
  enum QuizResult { kNotJudged = 0, kCorrect = 1, kIncorrect = 2 };

  explicit DrawingQuizRules(DrawingQuizTimes times = DrawingQuizTimes::FromEnvironment(),
                            unsigned seed = std::random_device{}());

  nlohmann::json NewRecord(GameContext& context) const override;
  GameReply Handle(GameContext& context, const GameRequest& request) const override;
  void OnUserLeft(GameContext& context) const override;
  void OnDeadline(GameContext& context, std::string_view name) const override;

  nlohmann::json Master() const;
  // Code point by code point: a voiced, small or other-case character is another character.
  static bool IsRightAnswer(std::string_view answer, std::string_view title);
  const DrawingQuizTimes& Times() const { return _times; }

 private:
  // What the server keeps of a session beside its record.
  struct SessionState {
    std::vector<nlohmann::json> events;
    std::map<std::string, std::size_t> eventByKey;  // "<user>/<request key>" to its event
    int32_t nextEventId = 1;
    bool finishPushed = false;
    std::set<int> confirmed;      // users who confirmed the current order's result
    std::set<int> confirmPushed;  // orders whose result push went out
  };

  // The asker's answer entry of the open question.
  struct AnswerSlot {
    std::string answer;
    nlohmann::json* record = nullptr;
    nlohmann::json* order = nullptr;
    nlohmann::json* mine = nullptr;
  };
  // Reads an input or answer body and finds the asker's entry; a refusal when it cannot.
  std::optional<GameReply> OpenAnswer(GameContext& context, const GameRequest& request,
                                      AnswerSlot& slot) const;

  GameReply Create(GameContext& context, const GameRequest& request) const;
  GameReply SelectTheme(GameContext& context, const GameRequest& request) const;
  GameReply AddEvent(GameContext& context, const GameRequest& request) const;
  GameReply FinishDrawing(GameContext& context) const;
  GameReply Next(GameContext& context, int order) const;
  GameReply Input(GameContext& context, const GameRequest& request) const;
  GameReply Answer(GameContext& context, const GameRequest& request) const;
  GameReply ConfirmResult(GameContext& context) const;
  GameReply Restart(GameContext& context) const;
  GameReply Info(GameContext& context) const;

  nlohmann::json& GameRecord(GameContext& context) const;
  GameReply Reply(const nlohmann::json& record) const { return {200, Ready().Wrap(record)}; }
  SessionState& StateOf(const GameContext& context) const;

  // Players of the created game still in the session: the ones waited for.
  static std::vector<int> Participants(const nlohmann::json& record);
  static nlohmann::json* PlayerData(nlohmann::json& record, int userId);
  static nlohmann::json* OrderData(nlohmann::json& record, int order);
  static nlohmann::json* AnswerData(nlohmann::json& order, int userId);
  static nlohmann::json Window(double start, int seconds);
  static double WindowEnd(const nlohmann::json& window);
  // The title a player's drawing is judged against, in the game's language.
  static std::string ThemeTitle(const nlohmann::json& record, int userId);

  // Each step when its condition holds (all done) or `force` (its time is up).
  void MaybeStartDrawing(GameContext& context, nlohmann::json& record, bool force) const;
  void MaybeFinishDrawing(GameContext& context, nlohmann::json& record, bool force) const;
  void MaybeFinishAnswers(GameContext& context, nlohmann::json& record, bool force) const;
  void MaybeConfirmResult(GameContext& context, nlohmann::json& record, bool force) const;
  void OpenOrder(GameContext& context, nlohmann::json& record, int order) const;
  bool AcceptsLate(const GameContext& context, const nlohmann::json& window, int shift) const;

  DrawingQuizTimes _times;
  mutable std::mt19937 _random;
  mutable std::map<int, SessionState> _sessions;
};

}  // namespace devserver::drawing_quiz
