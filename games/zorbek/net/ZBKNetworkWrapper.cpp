/*
 * Posts the game's messages and hands successful ones back to the local receiver where the sender
 * must act on them too. Short requests go through PostToServer, wrapped in an envelope; the whole
 * game record goes through SendGameData on the channel of its kind. On both paths the loop-back
 * runs before the caller's callback, so the callback sees the state after the message was handled
 * locally. A call that cannot be sent reports OtherError through the same callback.
 */
#include "games/zorbek/net/ZBKNetworkWrapper.h"

#include <utility>

#include "engine/Log.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/net/ZBKReceiverHandler.h"
#include "server/UserDataManager.h"

namespace zorbek {

namespace {
using T = Constants::NetworkDataType;

// A null result counts as a failure, so callers need no test of their own.
bool Succeeded(const std::shared_ptr<Network>& result) {
  return result && result->ResultCode() == Network::NetworkResultCode::Success;
}

void LoopBack(const std::string& channel, const std::string& text) {
  if (ZBKReceiverHandler* handler = ZBKReceiverHandler::Instance())
    handler->DummyReceiveData(channel, text);
}

// Runs the callback before the posting method returns, unlike a reply from the network, so a
// caller must have its own state ready before it posts.
void Fail(const ZBKNetworkWrapper::Callback& callback) {
  if (!callback) return;
  auto result = Network::Create();
  result->SetResultCode(Network::NetworkResultCode::OtherError);
  callback(result);
}
}  // namespace

ZBKNetworkWrapper::Json ZBKNetworkWrapper::createJsonObjectForServer(T kind) {
  return NetworkManager::createJsonObjectForServer(kind);
}

// Server is refused here because requests on that channel go through PostToServer, which builds
// the envelope for them.
bool ZBKNetworkWrapper::IsPostable(T kind) {
  return kind != T::None && kind != T::systemSessionUpdate && kind != T::Server;
}

void ZBKNetworkWrapper::postGeneralAPI(const std::shared_ptr<Network>& result, const Json& request,
                                       const Callback& callback) {
  // The owner is the one who acts on requests, so its own must reach its receiver as well. What is
  // looped back is the bare request, not the envelope, and nothing is looped back after a failed
  // post.
  if (Succeeded(result) && common::UserDataManager::IsOwner())
    LoopBack(NetworkManager::GetZBKChannelByNetworkDataType(T::Server),
             NetworkManager::Compact(request));
  if (callback) callback(result);
}

void ZBKNetworkWrapper::PostToServer(const Json& request, Callback callback) {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) {
    engine::Log::Error("ZBKNetworkWrapper: no NetworkManager is loaded");
    Fail(callback);
    return;
  }
  Json envelope = NetworkManager::ZBKCreateGeneralAPIBaseJson(T::Server, request);
  // The request is captured by value: the reply comes later, when the caller's object may be gone.
  net->GeneralAPISendCommand(
      NetworkManager::Compact(envelope),
      [request, callback = std::move(callback)](const std::shared_ptr<Network>& result) {
        postGeneralAPI(result, request, callback);
      });
}

void ZBKNetworkWrapper::Ready(int32_t userID, Callback callback) {
  Json j = createJsonObjectForServer(T::Ready);
  j["user_id"] = userID;
  PostToServer(j, std::move(callback));
}

void ZBKNetworkWrapper::RequestGameData(int32_t requestUserID, Callback callback) {
  Json j = createJsonObjectForServer(T::RequestGameData);
  j["request_user_id"] = requestUserID;
  PostToServer(j, std::move(callback));
}

void ZBKNetworkWrapper::EndStabbing(int32_t holeID, Callback callback) {
  Json j = createJsonObjectForServer(T::EndStabbing);
  j["hole_id"] = holeID;
  PostToServer(j, std::move(callback));
}

// Names no user: the request carries just its kind, and the receiver works out the next player
// from its own record.
void ZBKNetworkWrapper::NextUser(Callback callback) {
  PostToServer(createJsonObjectForServer(T::NextUser), std::move(callback));
}

void ZBKNetworkWrapper::Restart(Callback callback) {
  PostToServer(createJsonObjectForServer(T::Restart), std::move(callback));
}

void ZBKNetworkWrapper::OpenThemeConfirmDialog(int32_t themeID, Callback callback) {
  Json j = createJsonObjectForServer(T::OpenThemeConfirmDialog);
  j["theme_id"] = themeID;
  PostToServer(j, std::move(callback));
}

void ZBKNetworkWrapper::ThemeConfirmDialogReturn(Callback callback) {
  PostToServer(createJsonObjectForServer(T::ThemeConfirmDialogReturn), std::move(callback));
}

void ZBKNetworkWrapper::ThemeConfirmDialogDecision(Callback callback) {
  PostToServer(createJsonObjectForServer(T::ThemeConfirmDialogDecision), std::move(callback));
}

// The theme ID is sent whatever the mode, so the receiver has to judge from the mode whether it
// matters.
void ZBKNetworkWrapper::Result(int32_t loseUserID, int32_t themeID, Callback callback) {
  Json j = createJsonObjectForServer(T::Result);
  j["lose_user_id"] = loseUserID;
  j["theme_id"] = themeID;
  PostToServer(j, std::move(callback));
}

void ZBKNetworkWrapper::SendGameData(T kind, bool loopBack, Callback callback) {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  // The record is turned into text now, so later changes to it affect neither the post nor the
  // loop-back. Without a data manager the text is empty and is still passed on.
  SendGameData(kind, data ? data->GameData().ToJson() : std::string(), loopBack,
               std::move(callback));
}

void ZBKNetworkWrapper::SendGameData(T kind, const std::string& text, bool loopBack,
                                     Callback callback) {
  // Tested before anything is sent; a refused kind is logged and reported as a failure, never
  // dropped silently.
  if (!IsPostable(kind)) {
    engine::Log::Error("ZBKNetworkWrapper: the channel " +
                       NetworkManager::GetZBKChannelByNetworkDataType(kind) +
                       " is not ours to post");
    Fail(callback);
    return;
  }
  NetworkManager* net = NetworkManager::Instance();
  if (!net) {
    engine::Log::Error("ZBKNetworkWrapper: no NetworkManager is loaded");
    Fail(callback);
    return;
  }
  std::string channel = NetworkManager::GetZBKChannelByNetworkDataType(kind);
  net->ZBKSendGameData(kind, text,
                       [channel, text, loopBack,
                        callback = std::move(callback)](const std::shared_ptr<Network>& result) {
                         // Channel and text were captured at the call, so the local receiver gets
                         // exactly what was posted, and only if the post succeeded. The caller's
                         // callback runs in either case.
                         if (loopBack && Succeeded(result)) LoopBack(channel, text);
                         if (callback) callback(result);
                       });
}

}  // namespace zorbek
