#pragma once
#include <cstdint>
#include <string_view>

#include "frame/data/SystemLanguage.h"

namespace drawing_quiz {

// The phase of a game, as the record's `status` carries it.
enum class GameStatus : int32_t {
  None = 0,
  SelectingTheme = 1,
  Drawing = 2,
  Answering = 3,
  Result = 4
};

struct Constants {
  // Width and height of every drawing canvas, in pixels.
  static constexpr int DRAWING_RESOLUTION = 512;
  // Seconds by which the replay screen's answer countdown is shifted.
  static constexpr int QUESTION_TIMER_DELAY = 5;
  static constexpr std::string_view FIREBASE_EVENT_NAME = "drawingQuiz_view";
  // The two values `theme_language` takes: the engine's system-language numbers.
  static constexpr int32_t LanguageJapanese = static_cast<int32_t>(SystemLanguage::Japanese);
  static constexpr int32_t LanguageEnglish = static_cast<int32_t>(SystemLanguage::English);

  static constexpr std::string_view EventAdd = "DrawingQuizEvent::Add";
  static constexpr std::string_view EventClear = "DrawingQuizEvent::Clear";
  static constexpr std::string_view EventUndo = "DrawingQuizEvent::Undo";

  enum class QuizResultStatus : int32_t { None = 0, Correct = 1, Incorrect = 2 };
  enum class NetworkEventType : int32_t {
    None = 0,
    PixelData = 1,
    ClearPicture = 2,
    UndoPicture = 3
  };
  enum class NetworkDataType : int32_t {
    None = 0,
    Ready = 1,
    Create = 2,
    Next = 3,
    SelectTheme = 4,
    Event = 5,
    FinishDrawing = 6,
    Input = 7,
    AnswerUpdated = 8,
    AnswerFinished = 9,
    ConfirmResult = 10,
    RequestGameData = 11,
    UsersUpdated = 12,
    Restart = 13
  };

  // Exact and case-sensitive; any other text is None.
  static NetworkEventType ConvEventDataType(std::string_view typeStr) {
    if (typeStr == EventAdd) return NetworkEventType::PixelData;
    if (typeStr == EventClear) return NetworkEventType::ClearPicture;
    if (typeStr == EventUndo) return NetworkEventType::UndoPicture;
    return NetworkEventType::None;
  }
};

}  // namespace drawing_quiz
