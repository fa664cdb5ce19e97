/*
 * Fills the run's settings from EnvProvider; HasEnvData is already true before SetEnv, which
 * replaces a default EnvData.
 */
#include "frame/data/ApplicationDataManager.h"

#include "frame/bridge/EnvProvider.h"

namespace common {

void ApplicationDataManager::LoadKestronaUnityEnv() {
  _kestronaUnityEnv = EnvProvider::LoadKestronaUnityEnv();
}

void ApplicationDataManager::SetEnv(const std::string& build_env) {
  _build_env = build_env;
  _envData = EnvProvider::LoadEnv(build_env);
}

std::string ApplicationDataManager::HashTag() const {
  // Without a start-up record the text ends in a bare "#".
  return "#" + AppName + " #" + (_startUpData ? _startUpData->name : std::string());
}

}  // namespace common
