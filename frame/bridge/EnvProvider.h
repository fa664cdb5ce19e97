#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "frame/bridge/EnvData.h"
#include "frame/bridge/KestronaUnityEnvData.h"

// Reads the environment file and the build environments' settings from the package.
class EnvProvider {
 public:
  static constexpr std::string_view KESTRONA_UNITY_ENV = "kestrona-unity-env";
  static constexpr std::string_view ENV_PRODUCTION = "env-production";
  static constexpr std::string_view ENV_STAGING = "env-staging";
  static constexpr std::string_view ENV_DEVELOPMENT = "env-development";
  static constexpr std::string_view EnvFolder = "Env";

  // Where editor tooling writes environment files; nothing uses it at run time.
  enum class KestronaUnityEnvType : int32_t { None = 0, Editor = 1, Device = 2 };

  // The environment file; nullopt when it is missing, empty or not a JSON object. The type is
  // not used.
  static std::optional<KestronaUnityEnvData> LoadKestronaUnityEnv(
      KestronaUnityEnvType type = KestronaUnityEnvType::None);
  // Members laid over the environment file each time it is read (a JSON merge patch), so that
  // a desktop player can choose the road, the server and the dummy player per player instance.
  static void SetKestronaUnityEnvOverlay(nlohmann::json overlay);
  // An origin joined to the image origins of every environment read from now on in this world
  // (the desktop player adds the local game server it talks to, whatever its port).
  static void AddImageOrigin(std::string origin);
  // The settings of a build environment; an empty or unknown name loads production.
  static std::optional<common::EnvData> LoadEnv(std::string_view build_env);
  // The settings file a build-environment name selects (exact, case-sensitive).
  static std::string_view EnvFileName(std::string_view build_env);

  static std::string GetKestronaUnityEnvFilePath(KestronaUnityEnvType type);
  static void SaveKestronaUnityEnv(const KestronaUnityEnvData& data, KestronaUnityEnvType type) {}
};
