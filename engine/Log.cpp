/*
 * Sends log lines to a coloured stderr console through spdlog and then to the connected listeners,
 * with one shared state holding the switch for all output and the one for the console.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

namespace engine {
namespace {
struct LogState {
  bool enabled = true;
  // Only the variable's presence counts, so even an empty value starts with the console off.
  bool console = std::getenv("KESTRONA_LOG_QUIET") == nullptr;
  Event<LogLevel, std::string_view> listeners;
  std::shared_ptr<spdlog::logger> logger;
  LogState() {
    // spdlog throws if this name is registered twice, so the state must be built only once.
    logger = spdlog::stderr_color_mt("kestrona");
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
  }
};
LogState& State() {
  // Built on first use, so logging already works while other files' globals are being set up.
  static LogState s;
  return s;
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (!s.enabled) return;
  if (s.console) {
    switch (level) {
      // The text goes in as an argument, not as the format, so braces in it are printed as they
      // are.
      case LogLevel::Info: s.logger->info("{}", text); break;
      case LogLevel::Warning: s.logger->warn("{}", text); break;
      case LogLevel::Error: s.logger->error("{}", text); break;
    }
  }
  s.listeners(level, text);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
void Log::SetConsole(bool on) { State().console = on; }

Connection Log::Listen(std::function<void(LogLevel, std::string_view)> listener) {
  return State().listeners.Connect(std::move(listener));
}

}  // namespace engine
