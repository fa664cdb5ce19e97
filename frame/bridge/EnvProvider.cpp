/*
 * Reads JSON settings from the package's Env folder and joins them with values set at run time.
 * LoadObject fetches and checks the text; the loaders then apply the additions kept in the current
 * world and convert the result to a record. SetKestronaUnityEnvOverlay and AddImageOrigin affect
 * later loads only, so they must be called before the load they are meant for.
 */
#include "frame/bridge/EnvProvider.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/content/Resources.h"

namespace {
// The asset's JSON object, or nullopt (with the error line) when it is missing, empty or not an
// object.
std::optional<nlohmann::json> LoadObject(const std::string& path) {
  auto text = Resources::LoadText(path);
  if (!text || text->empty()) {
    engine::Log::Error("Env Error!!");
    return std::nullopt;
  }
  auto value = engine::json::Parse(*text);
  if (!value || !value->is_object()) {
    engine::Log::Error("Env Error!! " + path + " is not a JSON object");
    return std::nullopt;
  }
  return value;
}

// The world's services are looked up by type, so each kind of run-time addition has a struct of
// its own.
struct KestronaUnityEnvOverlay {
  nlohmann::json patch;
};
struct AddedImageOrigins {
  std::vector<std::string> origins;
};
}  // namespace

void EnvProvider::AddImageOrigin(std::string origin) {
  engine::World::Current().Service<AddedImageOrigins>().origins.push_back(std::move(origin));
}

// Replaces the former overlay as a whole; two calls do not add up.
void EnvProvider::SetKestronaUnityEnvOverlay(nlohmann::json overlay) {
  engine::World::Current().Service<KestronaUnityEnvOverlay>().patch = std::move(overlay);
}

std::optional<KestronaUnityEnvData> EnvProvider::LoadKestronaUnityEnv(KestronaUnityEnvType) {
  auto value = LoadObject(std::string(EnvFolder) + "/" + std::string(KESTRONA_UNITY_ENV));
  if (!value) return std::nullopt;
  if (auto* world = engine::World::CurrentOrNull()) {
    const auto& patch = world->Service<KestronaUnityEnvOverlay>().patch;
    // By the merge patch rules, {"dummyPlayerIndex": 2} changes that member alone, a null removes
    // a member and an array replaces the old one entirely. The patch must come before from_json,
    // which fills the record from the merged object.
    if (patch.is_object()) value->merge_patch(patch);
  }
  KestronaUnityEnvData data;
  from_json(*value, data);
  return data;
}

// "Staging" with a capital letter matches neither name and so selects production.
std::string_view EnvProvider::EnvFileName(std::string_view build_env) {
  if (build_env == "staging") return ENV_STAGING;
  if (build_env == "development") return ENV_DEVELOPMENT;
  return ENV_PRODUCTION;
}

std::optional<common::EnvData> EnvProvider::LoadEnv(std::string_view build_env) {
  std::string path = std::string(EnvFolder) + "/" + std::string(EnvFileName(build_env));
  engine::Log::Info("env path:" + path);
  auto value = LoadObject(path);
  if (!value) return std::nullopt;
  common::EnvData data;
  from_json(*value, data);
  // The file's origins keep their place and the added ones follow, each skipped if the list
  // already holds it, so adding an origin twice has no effect.
  if (auto* world = engine::World::CurrentOrNull())
    for (const auto& origin : world->Service<AddedImageOrigins>().origins)
      if (std::find(data.imageOrigins.begin(), data.imageOrigins.end(), origin) ==
          data.imageOrigins.end())
        data.imageOrigins.push_back(origin);
  return data;
}

// Device gives "Assets/Resources/Env/kestrona-unity-env.json"; None leaves the folder empty and
// gives the bare file name.
std::string EnvProvider::GetKestronaUnityEnvFilePath(KestronaUnityEnvType type) {
  std::string folder;
  switch (type) {
    case KestronaUnityEnvType::Editor:
      folder = "../editorenv";
      break;
    case KestronaUnityEnvType::Device:
      folder = "Assets/Resources/Env";
      break;
    case KestronaUnityEnvType::None:
      break;
  }
  std::string file = std::string(KESTRONA_UNITY_ENV) + ".json";
  return folder.empty() ? file : folder + "/" + file;
}
