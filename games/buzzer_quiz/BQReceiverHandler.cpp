#include "games/buzzer_quiz/BQReceiverHandler.h"

#include <array>
#include <utility>

#include "server/Receiver.h"

namespace buzzer_quiz {

namespace {
using T = Constants::NetworkDataType;
// The creation's channel is "BuzzerQuizCreated" although its type is Create.
constexpr std::array<std::pair<std::string_view, T>, 11> ChannelTbl{{
    {"BuzzerQuizCreated", T::Create},
    {"BuzzerQuizReady", T::Ready},
    {"BuzzerQuizNext", T::Next},
    {"BuzzerQuizPressBuzzer", T::PressBuzzer},
    {"BuzzerQuizAnswer", T::Answer},
    {"BuzzerQuizResult", T::Result},
    {"BuzzerQuizRequestGameData", T::RequestGameData},
    {"BuzzerQuizAnswerTimeUp", T::AnswerTimeUp},
    {"BuzzerQuizBuzzerTimeUp", T::BuzzerTimeUp},
    {"BuzzerQuizUsersUpdated", T::UsersUpdated},
    {"BuzzerQuizRestart", T::Restart},
}};
}  // namespace

std::optional<Constants::NetworkDataType> BQReceiverHandler::ToType(std::string_view channel) {
  for (const auto& [name, type] : ChannelTbl)
    if (name == channel) return type;
  return std::nullopt;
}

std::string_view BQReceiverHandler::TypeName(NetworkDataType type) {
  switch (type) {
    case T::None:
      return "None";
    case T::Ready:
      return "Ready";
    case T::Create:
      return "Create";
    case T::Next:
      return "Next";
    case T::PressBuzzer:
      return "PressBuzzer";
    case T::Answer:
      return "Answer";
    case T::Result:
      return "Result";
    case T::AnswerTimeUp:
      return "AnswerTimeUp";
    case T::BuzzerTimeUp:
      return "BuzzerTimeUp";
    case T::RequestGameData:
      return "RequestGameData";
    case T::UsersUpdated:
      return "UsersUpdated";
    case T::Restart:
      return "Restart";
  }
  return "Unknown";
}

void BQReceiverHandler::Start() {
  common::Receiver* receiver = common::Receiver::Instance();
  if (!receiver) return;
  engine::Ref<BQReceiverHandler> self(this);
  _receiverConnection =
      receiver->Listener().Connect([self](const std::string& channel, const std::string& message) {
        if (self) self->receiverListener(channel, message);
      });
}

void BQReceiverHandler::OnDestroy() { _receiverConnection.Disconnect(); }

void BQReceiverHandler::receiverListener(const std::string& channel, const std::string& message) {
  auto type = ToType(channel);
  if (!type || _onReceiveListener.Empty()) return;
  _onReceiveListener.Invoke(*type, message);
}

}  // namespace buzzer_quiz
