#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace devserver::roulette {

// What the general command channel lets through in a roulette session. The server keeps no
// wheel: it only relays, so it checks who sends and that each message is one a client can
// apply safely.
class RouletteCommandPolicy {
 public:
  static constexpr int AppId = 9;
  static constexpr int MaxItems = 100;
  static constexpr int MinRatio = 1;
  static constexpr int MaxRatio = 10;
  static constexpr std::size_t MaxTextLength = 20;  // characters
  static constexpr int AngleSteps = 36000;          // hundredths of a degree

  struct Refusal {
    unsigned status;
    std::string message;
  };

  // None relays the command; a refusal is answered and nothing is relayed.
  static std::optional<Refusal> Check(bool senderIsOwner, std::string_view channel,
                                      const nlohmann::json* message);

  // Channels that only the session's owner may send.
  static bool IsOwnerOnly(std::string_view channel);

 private:
  static std::optional<std::string> CheckItem(const nlohmann::json& item);
  static std::optional<std::string> CheckRecord(const nlohmann::json& record);
};

}  // namespace devserver::roulette
