#include "BootTestPlayer.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "boot/Player.h"
#include "engine/Json.h"
#include "frame/Resources.h"
#include "platform/bridge/HostBridge.h"

namespace fs = std::filesystem;

namespace {
std::string RealAssets() {
  const char* env = std::getenv("KESTRONA_ASSETS");
  return env && *env ? env : "assets";
}

std::string OutputFolder() {
  const char* env = std::getenv("KESTRONA_TEST_OUTPUT");
  return env && *env ? env : fs::temp_directory_path().string();
}
}  // namespace

TempAssets::TempAssets() {
  static std::atomic<int> counter{0};
  fs::path root = fs::path(OutputFolder()) /
                  ("boot-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(root);
  for (const auto& entry : fs::directory_iterator(RealAssets())) {
    std::string name = entry.path().filename().string();
    if (name == "Env" || name == "Dummy")
      fs::copy(entry.path(), root / name, fs::copy_options::recursive);
    else
      fs::create_directory_symlink(fs::absolute(entry.path()), root / name);
  }
  _root = root.string();
}

TempAssets::~TempAssets() {
  std::error_code ec;
  fs::remove_all(_root, ec);
}

void TempAssets::Write(const std::string& relative, const nlohmann::json& value) const {
  std::ofstream(fs::path(_root) / (relative + ".json")) << value.dump(2);
}

void TempAssets::Remove(const std::string& relative) const {
  std::error_code ec;
  fs::remove(fs::path(_root) / (relative + ".json"), ec);
}

void TempAssets::EditEnv(const std::function<void(nlohmann::json&)>& edit) const {
  std::ifstream in(fs::path(_root) / "Env/kestrona-unity-env.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json env = engine::json::ParseObject(text.str());
  edit(env);
  Write("Env/kestrona-unity-env", env);
}

BootTestPlayer::BootTestPlayer(const std::string& assetsRoot) {
  engine::World::Scope scope(world);
  engine::Log::SetEnabled(true);
  engine::Log::SetConsole(false);
  logConnection = engine::Log::Listen([this](engine::LogLevel level, std::string_view text) {
    log.emplace_back(level, std::string(text));
  });
  driver.Attach(world);
  driver.SetIoSlice(0.002);
  platform::HostBridge::Of(world).SetTransport(host);
  if (!assetsRoot.empty()) Resources::SetRoot(assetsRoot);
}

BootTestPlayer::~BootTestPlayer() {
  driver.Detach(world);
  // A production run switches the logger off; the next test starts with it on.
  engine::Log::SetEnabled(true);
}

void BootTestPlayer::Install(std::string_view firstScene) {
  engine::World::Scope scope(world);
  boot::InstallPlayer(world, firstScene);
}

void BootTestPlayer::Step(int frames) { driver.Step(frames); }

bool BootTestPlayer::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  return driver.RunUntil(
      [&] {
        engine::World::Scope scope(world);
        return pred();
      },
      maxFrames);
}

bool BootTestPlayer::Logged(std::string_view text) const {
  for (const auto& [level, line] : log)
    if (line == text) return true;
  return false;
}

bool BootTestPlayer::LoggedContaining(std::string_view part) const {
  for (const auto& [level, line] : log)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

std::vector<std::string> BootTestPlayer::RequestNames() const {
  std::vector<std::string> names;
  for (const auto& r : host->Requests()) {
    std::string name = r.name;
    if (name == "sendLog") {
      nlohmann::json event =
          engine::json::ParseObject(r.data.is_object() ? r.data.value("jsonEvent", "") : "");
      if (event.value("n", "") == "content_view" && event["p"].is_array())
        for (const auto& p : event["p"])
          if (p.value("k", "") == "action") name += ":" + p.value("v", std::string());
    }
    names.push_back(name);
  }
  return names;
}

std::string BootTestPlayer::ActiveSceneName() {
  engine::World::Scope scope(world);
  engine::Scene* s = world.ActiveScene();
  return s ? s->Name() : std::string();
}
