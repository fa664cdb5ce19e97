/*
 * Plays the host for a desktop run. The settings come from a JSON text, a settings file or the
 * dummy files under the asset root, and keep the records as JSON text. Send parses a request,
 * picks the answer by its name and passes it to DeliverToPlayer within the same call, marked with
 * the request's id.
 */
#include "platform/bridge/DesktopHost.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "platform/bridge/HostProtocol.h"

namespace platform {

namespace {
// A record given as an object or as its JSON text.
std::string RecordText(const nlohmann::json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  // Written on one line; invalid UTF-8 is replaced instead of making dump throw.
  if (it->is_object()) return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return {};
}
}  // namespace

std::optional<DesktopHostSettings> DesktopHostSettings::FromJson(std::string_view text) {
  // The last argument turns exceptions off, so malformed text yields a discarded value, tested
  // next.
  nlohmann::json v = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (v.is_discarded() || !v.is_object()) return std::nullopt;
  DesktopHostSettings s;
  if (auto it = v.find("app_id"); it != v.end() && it->is_number_integer()) {
    int64_t id = it->get<int64_t>();
    // Checked in 64 bits before narrowing: 2147483648 is one too large and leaves app_id at 0
    // instead of turning negative.
    if (id >= INT32_MIN && id <= INT32_MAX) s.app_id = static_cast<int32_t>(id);
  }
  s.init_value = RecordText(v, "init_value");
  s.session = RecordText(v, "session");
  return s;
}

std::optional<DesktopHostSettings> DesktopHostSettings::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return FromJson(ss.str());
}

DesktopHostSettings DesktopHostSettings::FromAssets(const std::string& assetRoot, int32_t appId) {
  auto read = [&](const char* file) {
    std::ifstream in(assetRoot + "/Dummy/" + file, std::ios::binary);
    std::stringstream ss;
    // A file that cannot be opened gives an empty text, which Send treats as a record that is not
    // configured.
    if (in) ss << in.rdbuf();
    return ss.str();
  };
  DesktopHostSettings s;
  s.app_id = appId;
  s.init_value = read("DummyInitData.json");
  s.session = read("DummySessionData.json");
  return s;
}

void DesktopHost::Send(std::string_view text) {
  auto msg = HostProtocol::Parse(text);
  if (!msg) {
    engine::Log::Warning("desktop host: ignored a text that is no request");
    return;
  }
  // A name that is not a string becomes empty and ends in the last branch, answered with an empty
  // object.
  std::string name = msg->name.is_string() ? msg->name.get<std::string>() : std::string();
  if (msg->seq != HostProtocol::kSeqStart) return;  // nothing awaits a reply

  // Stays unset only when the requested record is empty; then nothing is delivered.
  std::optional<std::string> reply;
  if (name == "getAppID") {
    reply = nlohmann::json{{"app_id", _settings.app_id}}.dump();
  } else if (name == "getInitValue" || name == "getSession") {
    const std::string& record = name == "getInitValue" ? _settings.init_value : _settings.session;
    if (record.empty())
      engine::Log::Warning("desktop host: no " + name + " reply configured");
    else
      reply = record;
  } else {
    engine::Log::Info("desktop host: " + name + " " +
                      msg->data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    reply = "{}";
  }
  if (reply) DeliverToPlayer(HostProtocol::FormatReply(msg->id, name, *reply));
}

}  // namespace platform
