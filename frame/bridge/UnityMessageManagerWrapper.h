#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/World.h"
#include "frame/data/Constants.h"
#include "frame/bridge/FirebaseAnalyticsEvent.h"
#include "frame/bridge/KestronaChatRoomSessionDataAll.h"
#include "frame/bridge/KestronaInitData.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

// One operation per host request: builds the request, sends it over the bridge and turns the
// host's reply into a typed value for the caller's callback, on the main thread. There is no
// time-out: a reply that never comes never calls back. Resident in "ManagerScene".
class UnityMessageManagerWrapper : public SingletonMonoBehaviour<UnityMessageManagerWrapper> {
 public:
  static constexpr std::string_view DummyInitDataPath = "Dummy/DummyInitData";
  static constexpr std::string_view DummySessionDataPath = "Dummy/DummySessionData";

  void GetAppID(std::function<void(common::Constants::ApplicationID)> callBack);
  // With isDummy the reply is read from "Dummy/DummyInitData" and the callback runs before the
  // call returns; nothing is sent.
  void GetInitValue(std::function<void(const KestronaInitData&)> callBack, bool isDummy);
  void GetChatRoomSession(std::function<void(const KestronaChatRoomSessionDataAll&)> callBack,
                          bool isDummy);
  void ResetSession();
  void SendLog(const std::string& eventName,
               const std::vector<FirebaseAnalyticsEvent::Param>& eventParams);
  void SendLog(const std::string& eventName, const std::string& key, const std::string& value);
  void ShowFooter();
  void HideFooter();
  void ShowNextContentList();
  void HideNextContentList();
  void OpenWebView(const std::string& url);
  void CloseWebView();

  // The one send path of every request. callBack gets the reply's text (the content of its
  // "data" string); a reply whose "data" is missing, null or not a string calls nothing.
  void SendMessageWrapper(std::string_view name, const nlohmann::json& data,
                          std::function<void(const std::string&)> callBack);

  // The analytics relay, usable without the component: logs the event and, unless the run is an
  // observer's or stand-alone (or has no ApplicationDataManager), sends "sendLog".
  static void SendLogEvent(const std::string& eventName,
                           const std::vector<FirebaseAnalyticsEvent::Param>& eventParams);
  static std::string EventLogLine(const std::string& eventName,
                                  const std::vector<FirebaseAnalyticsEvent::Param>& eventParams);

  // Whether the debug menu's automatic tapper runs (it lives above the frame); while it does,
  // "showNextContentList" is not sent. Per player instance.
  static void SetAutoTappingQuery(std::function<bool()> query);

 protected:
  void Awake() override;

 private:
  static void Send(engine::World& world, std::string_view name, const nlohmann::json& data,
                   std::function<void(const std::string&)> callBack);
  engine::Connection _onMessage;
  engine::Connection _onProtocolMessage;
};
