// Commands of the owner-authoritative games (barrel game and roulette) over the command channel.
#include "engine/Log.h"
#include "server/NetworkManager.h"

using platform::HttpMethod;

// --- Barrel game ---

NetworkManager::Json NetworkManager::ZBKCreateGeneralAPIBaseJson(
    zorbek::NetworkDataType networkDataType, const std::optional<Json>& data) {
  // The channel name comes from the type alone, so a sender picks its channel by picking the enum
  // value. The shared builder then adds the envelope around it.
  std::string channel = GetZBKChannelByNetworkDataType(networkDataType);
  LogMasked("チャンネル:" + channel + " NetworkDataType:" + channel);
  return CreateGeneralAPIBaseJson(channel, data);
}

// For messages held as text. It converts with the flag set to true; senders that need false call
// MessageFromText themselves and use the overload above.
NetworkManager::Json NetworkManager::ZBKCreateGeneralAPIBaseJson(
    zorbek::NetworkDataType networkDataType, std::string_view data) {
  return ZBKCreateGeneralAPIBaseJson(networkDataType, MessageFromText(data, true));
}

std::string NetworkManager::GetZBKChannelByNetworkDataType(zorbek::NetworkDataType type) {
  return std::string(zorbek::ToString(type));
}

// Reverse of GetZBKChannelByNetworkDataType. A name that is not in the table gives None instead of
// failing, so callers must be ready for that value.
zorbek::NetworkDataType NetworkManager::GetZBKNetworkDataTypeByChannel(std::string_view channel) {
  return zorbek::NetworkDataTypeFromName(channel).value_or(zorbek::NetworkDataType::None);
}

// Carries the type as its number, whereas the command envelope identifies it by channel name.
NetworkManager::Json NetworkManager::createJsonObjectForServer(zorbek::NetworkDataType type) {
  Json j = Json::object();
  j["network_data_type"] = static_cast<int32_t>(type);
  return j;
}

// Converts the text here with the flag false. Passing data straight to the builder would pick the
// text overload, which uses true.
void NetworkManager::ZBKCreate(const std::string& data, NetworkCallback onComplete) {
  SendCommand(
      ZBKCreateGeneralAPIBaseJson(zorbek::NetworkDataType::Create, MessageFromText(data, false)),
      std::move(onComplete));
}

// The message is a small object, for example {"hole_id":3}; the channel alone says that it is a
// selection.
void NetworkManager::ZBKSelectHole(int32_t holeID, NetworkCallback onComplete) {
  Json m = Json::object();
  m["hole_id"] = holeID;
  SendCommand(ZBKCreateGeneralAPIBaseJson(zorbek::NetworkDataType::SelectHole, m),
              std::move(onComplete));
}

// Needs both ids in one message, for example {"hole_id":3,"sword_id":1}.
void NetworkManager::ZBKStartStabbing(int32_t holeID, int32_t swordID, NetworkCallback onComplete) {
  Json m = Json::object();
  m["hole_id"] = holeID;
  m["sword_id"] = swordID;
  SendCommand(ZBKCreateGeneralAPIBaseJson(zorbek::NetworkDataType::StartStabbing, m),
              std::move(onComplete));
}

// Nothing but the channel carries meaning here: std::nullopt leaves the "message" key out of the
// envelope.
void NetworkManager::ZBKCancelStabbing(NetworkCallback onComplete) {
  SendCommand(ZBKCreateGeneralAPIBaseJson(zorbek::NetworkDataType::CancelStabbing, std::nullopt),
              std::move(onComplete));
}

// Differs from ZBKCancelStabbing only in its channel, and likewise sends no message.
void NetworkManager::ZBKStopStabbing(NetworkCallback onComplete) {
  SendCommand(ZBKCreateGeneralAPIBaseJson(zorbek::NetworkDataType::StopStabbing, std::nullopt),
              std::move(onComplete));
}

// General sender for a type chosen by the caller, who must supply text that suits that type, since
// the two are not checked against each other here.
void NetworkManager::ZBKSendGameData(zorbek::NetworkDataType type, const std::string& data,
                                     NetworkCallback onComplete) {
  SendCommand(ZBKCreateGeneralAPIBaseJson(type, MessageFromText(data, false)),
              std::move(onComplete));
}

// Does not use the command channel: this is a plain GET with the version in the query, so 15 asks
// for "/master?version=15". The reply text reaches onComplete unparsed.
void NetworkManager::ZBKMasterGet(int32_t versionTimeStamp, TextCallback onComplete) {
  RequestCore(Param(ZBKBaseURL() + "/master?version=" + std::to_string(versionTimeStamp),
                    HttpMethod::Get, false),
              std::move(onComplete));
}

// --- Roulette ---

NetworkManager::Json NetworkManager::CreateGeneralAPIBaseJson(
    roulette::NetworkDataType networkDataType, const std::optional<Json>& data) {
  // Values outside the table have no channel; callers never pass them.
  return CreateGeneralAPIBaseJson(roulette::ChannelOf(networkDataType).value_or(""), data);
}

// Text form of the roulette builder, converting with the flag true. Overload choice depends on the
// enum type in the first argument and on text or JSON in the second.
NetworkManager::Json NetworkManager::CreateGeneralAPIBaseJson(
    roulette::NetworkDataType networkDataType, std::string_view data) {
  return CreateGeneralAPIBaseJson(networkDataType, MessageFromText(data, true));
}

// Asks with the channel name only, no message. onComplete belongs to the posted command.
void NetworkManager::RLTRequestGameData(NetworkCallback onComplete) {
  SendCommand(CreateGeneralAPIBaseJson(roulette::NetworkDataType::RequestGameData, std::nullopt),
              std::move(onComplete));
}

// Flag false, as in RLTRouletteStart; RLTRuleDecision and RLTEditRule pass true. Keep each
// sender's own value when copying one of them.
void NetworkManager::RLTSendGameData(const std::string& data, NetworkCallback onComplete) {
  SendCommand(CreateGeneralAPIBaseJson(roulette::NetworkDataType::SendGameData,
                                       MessageFromText(data, false)),
              std::move(onComplete));
}

// Sends {"id":7} for item 7. RLTRemoveItem sends the same body, so only the channel separates
// adding from removing.
void NetworkManager::RLTAddItem(int32_t id, NetworkCallback onComplete) {
  Json m = Json::object();
  m["id"] = id;
  SendCommand(CreateGeneralAPIBaseJson(roulette::NetworkDataType::AddItem, m),
              std::move(onComplete));
}

void NetworkManager::RLTRemoveItem(int32_t id, NetworkCallback onComplete) {
  Json m = Json::object();
  m["id"] = id;
  SendCommand(CreateGeneralAPIBaseJson(roulette::NetworkDataType::RemoveItem, m),
              std::move(onComplete));
}

// Passes true, which is also what the text overload of the builder would do with this string.
void NetworkManager::RLTRuleDecision(const std::string& data, NetworkCallback onComplete) {
  SendCommand(CreateGeneralAPIBaseJson(roulette::NetworkDataType::RuleDecision,
                                       MessageFromText(data, true)),
              std::move(onComplete));
}

// The conversion is spelled out because the text overload would turn the flag to true.
void NetworkManager::RLTRouletteStart(const std::string& data, NetworkCallback onComplete) {
  SendCommand(CreateGeneralAPIBaseJson(roulette::NetworkDataType::RouletteStart,
                                       MessageFromText(data, false)),
              std::move(onComplete));
}

// Same conversion as RLTRuleDecision, sent on the EditRule channel.
void NetworkManager::RLTEditRule(const std::string& data, NetworkCallback onComplete) {
  SendCommand(
      CreateGeneralAPIBaseJson(roulette::NetworkDataType::EditRule, MessageFromText(data, true)),
      std::move(onComplete));
}
