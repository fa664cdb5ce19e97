#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log: info, warning and error lines with one global off switch.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // When off, no line of any level is written (nor passed to listeners).
  static void SetEnabled(bool enabled);
  static bool Enabled();
  // Silences the console sink only; listeners still see every line (tests use this).
  static void SetConsole(bool on);

  // Every line that is written; tests and the debug overlay listen here.
  static Connection Listen(std::function<void(LogLevel, std::string_view)> listener);
};

}  // namespace engine
