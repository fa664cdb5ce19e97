/*
 * Sends martial's commands through the game server's general channel. Both public routes, plain
 * commands and requests to the owner, meet in one posting helper; they differ in the message and
 * in when a successful command is also fed to the local receiver. That local delivery runs before
 * the caller's completion, and the completion is called with a failed result even when no network
 * manager exists.
 */
#include "games/martial/flow/MAR_NetworkWrapper.h"

#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "games/martial/flow/MAR_ReceiverHandler.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace martial {

namespace {
using T = Constants::NetworkDataType;

bool Succeeded(const std::shared_ptr<Network>& result) {
  // A null result counts as failure, so a command without an answer is never delivered locally.
  return result && result->ResultCode() == Network::NetworkResultCode::Success;
}

void DeliverLocally(T type, const std::string& data) {
  if (MAR_ReceiverHandler* handler = MAR_ReceiverHandler::Instance())
    handler->DummyReceiveData(std::string(ToString(type)), data);
}

// A request that cannot leave still reports, so a caller waiting on it goes on.
void Fail(const MAR_NetworkWrapper::Callback& onComplete) {
  if (!onComplete) return;
  auto result = Network::Create();
  result->SetResultCode(Network::NetworkResultCode::OtherError);
  onComplete(result);
}

void Post(T type, const std::string& data, std::function<void(bool)> delivered,
          MAR_NetworkWrapper::Callback onComplete) {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) {
    engine::Log::Error("MAR_NetworkWrapper: no NetworkManager is loaded");
    Fail(onComplete);
    return;
  }
  NetworkManager::Json body =
      NetworkManager::MARCreateGeneralAPIBaseJson(type, std::string_view(data));
  // The closure owns both callables, so they stay valid if the response comes after this function
  // has returned.
  net->GeneralAPISendCommand(NetworkManager::Compact(body),
                             [delivered = std::move(delivered), onComplete = std::move(onComplete)](
                                 const std::shared_ptr<Network>& result) {
                               // Local handling comes first: by the time the caller's completion
                               // runs, the receiver has already seen the message.
                               delivered(Succeeded(result));
                               if (onComplete) onComplete(result);
                             });
}
}  // namespace

std::string MAR_NetworkWrapper::ServerMessage(T requested) {
  // The kind travels as its enum number, which the owner's side compares with the same enum, so
  // the numbers must agree between all clients.
  NetworkManager::Json message = {{NetworkDataTypeKey, static_cast<int>(requested)}};
  return NetworkManager::Compact(message);
}

void MAR_NetworkWrapper::SendGameData(T type, bool isSendDummyWebSocket, Callback onComplete) {
  SendGameData(type, std::string(), isSendDummyWebSocket, std::move(onComplete));
}

void MAR_NetworkWrapper::SendGameData(T type, const std::string& data, bool isSendDummyWebSocket,
                                      Callback onComplete) {
  Post(
      type, data,
      [type, data, isSendDummyWebSocket](bool ok) {
        // The type and text were captured by value, since the caller's string may be gone when
        // this runs.
        if (ok && isSendDummyWebSocket) DeliverLocally(type, data);
      },
      std::move(onComplete));
}

void MAR_NetworkWrapper::RequestToOwner(T requested, Callback onComplete) {
  const std::string message = ServerMessage(requested);
  Post(
      T::Server, message,
      [message](bool ok) {
        // Ownership is read when the response arrives, not when the request was sent.
        if (ok && common::UserDataManager::IsOwner()) DeliverLocally(T::Server, message);
      },
      std::move(onComplete));
}

void MAR_NetworkWrapper::MARCancelMatching(Callback onComplete) {
  RequestToOwner(T::CancelMatching, std::move(onComplete));
}

void MAR_NetworkWrapper::MARRetryMatching(Callback onComplete) {
  RequestToOwner(T::RetryMatching, std::move(onComplete));
}

}  // namespace martial
