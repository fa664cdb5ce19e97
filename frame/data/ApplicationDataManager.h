#pragma once
#include <optional>
#include <string>
#include <vector>

#include "frame/data/ApplicationStartUpDataSO.h"
#include "frame/data/Constants.h"
#include "frame/bridge/EnvData.h"
#include "frame/bridge/KestronaUnityEnvData.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

namespace common {

// The run's configuration and identity: environment, build environment and its settings,
// application id, observer flag, matching mode and start-up record. Resident in "ManagerScene".
class ApplicationDataManager : public SingletonMonoBehaviour<ApplicationDataManager> {
 public:
  using ApplicationStartUpData = ApplicationStartUpDataSO::ApplicationStartUpData;

  // The host application's display name (a setting of the build).
  std::string AppName = "Kestrona";

  void LoadKestronaUnityEnv();
  // Stores the name and loads its settings (production for an empty or unknown name).
  void SetEnv(const std::string& build_env);

  const std::optional<KestronaUnityEnvData>& KestronaUnityEnv() const { return _kestronaUnityEnv; }
  // The environment's flags; false while no environment is loaded.
  bool IsStandAlone() const { return _kestronaUnityEnv && _kestronaUnityEnv->isStandAlone; }
  bool IsTestScene() const { return _kestronaUnityEnv && _kestronaUnityEnv->isTestScene; }
  bool IsKestronaDummy() const { return _kestronaUnityEnv && _kestronaUnityEnv->isKestronaDummy; }
  const KestronaUnityEnvDummyPlayerData* SelectPlayer() const {
    return _kestronaUnityEnv ? _kestronaUnityEnv->SelectPlayer() : nullptr;
  }

  // False once SetEnv found no settings file: start-up stops there.
  bool HasEnvData() const { return _envData.has_value(); }
  bool IsDebug() const { return _envData && _envData->isDebug; }
  std::optional<std::string> AppIdPUN() const {
    return _envData ? std::optional<std::string>(_envData->AppIdPUN) : std::nullopt;
  }
  std::vector<std::string> ImageOrigins() const {
    return _envData ? _envData->imageOrigins : std::vector<std::string>{};
  }
  const std::string& BuildEnv() const { return _build_env; }
  bool IsDevelopment() const { return _build_env == "development"; }
  bool IsStaging() const { return _build_env == "staging"; }
  bool IsProduction() const { return _build_env == "production"; }

  Constants::ApplicationID ApplicationID() const { return _applicationID; }
  void SetApplicationID(Constants::ApplicationID id) { _applicationID = id; }
  bool IsObserver() const { return _isObserver; }
  void SetIsObserver(bool observer) { _isObserver = observer; }
  Constants::MatchingMode MatchingMode() const { return _matchingMode; }
  void SetMatchingMode(Constants::MatchingMode mode) { _matchingMode = mode; }
  bool IsFriendMode() const { return _matchingMode == Constants::MatchingMode::Friend; }
  bool IsVersusMode() const { return _matchingMode == Constants::MatchingMode::Versus; }

  // Null until start-up has chosen the record.
  const ApplicationStartUpData* StartUpData() const {
    return _startUpData ? &*_startUpData : nullptr;
  }
  void SetStartUpData(std::optional<ApplicationStartUpData> data) {
    _startUpData = std::move(data);
  }
  std::optional<std::string> MiniGameName() const {
    return _startUpData ? std::optional<std::string>(_startUpData->name) : std::nullopt;
  }
  // "#" + AppName + " #" + the mini-game's name: the share text of result pictures.
  std::string HashTag() const;

 private:
  std::optional<KestronaUnityEnvData> _kestronaUnityEnv;
  std::optional<EnvData> _envData = EnvData{};
  std::string _build_env;
  Constants::ApplicationID _applicationID = Constants::ApplicationID::None;
  bool _isObserver = false;
  Constants::MatchingMode _matchingMode = Constants::MatchingMode::None;
  std::optional<ApplicationStartUpData> _startUpData;
};

}  // namespace common
