#pragma once
#include <optional>
#include <string>

#include "platform/bridge/HostTransport.h"

namespace platform {

// What the desktop player's stand-in host answers.
struct DesktopHostSettings {
  int32_t app_id = 0;
  std::string init_value;  // JSON text of the init values ("getInitValue")
  std::string session;     // JSON text of the session ("getSession")

  // A settings file: {"app_id": 16, "init_value": {...}, "session": {...}}; the two records may
  // also be given as JSON texts. Members absent or of another type keep their defaults; a file
  // that cannot be read or parsed gives nullopt.
  static std::optional<DesktopHostSettings> FromJson(std::string_view text);
  static std::optional<DesktopHostSettings> FromFile(const std::string& path);
  // The package's own dummy replies (Dummy/DummyInitData.json, Dummy/DummySessionData.json below
  // the asset root) for the given application; a missing file leaves that record empty.
  static DesktopHostSettings FromAssets(const std::string& assetRoot, int32_t appId);
};

// The host of a desktop run: answers "getAppID", "getInitValue" and "getSession" from its
// settings, logs every other request and answers it with an empty object, as a host would.
// Without a configured record it logs a warning and leaves that request unanswered.
class DesktopHost final : public HostTransport {
 public:
  explicit DesktopHost(DesktopHostSettings settings) : _settings(std::move(settings)) {}
  void Send(std::string_view text) override;
  const DesktopHostSettings& Settings() const { return _settings; }
  void SetSettings(DesktopHostSettings settings) { _settings = std::move(settings); }

 private:
  DesktopHostSettings _settings;
};

}  // namespace platform
