/*
 * Sets up players for start-up tests, along with asset folders that a test may alter. TempAssets
 * builds a throwaway root in which Env and Dummy are real copies and the other entries are links,
 * so edits to those two stay out of the source assets. BootTestPlayer takes such a root in its
 * constructor, before Install starts the player, and afterwards RequestNames condenses the host's
 * recorded requests into names a test can compare.
 */
#include "BootTestPlayer.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "boot/Player.h"
#include "engine/Json.h"
#include "frame/content/Resources.h"

namespace fs = std::filesystem;

namespace {
std::string RealAssets() {
  // A variable that is set but empty counts as unset.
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
  // The process id separates test processes running side by side, and the counter separates
  // objects within one, as in "boot-assets-4321-0".
  fs::path root = fs::path(OutputFolder()) /
                  ("boot-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::error_code ec;
  // Clears what an earlier process with the same id may have left behind.
  fs::remove_all(root, ec);
  fs::create_directories(root);
  for (const auto& entry : fs::directory_iterator(RealAssets())) {
    std::string name = entry.path().filename().string();
    // Only these two are copied, which keeps the set-up cheap. The links need absolute targets,
    // because a relative one would be resolved from the link's own folder.
    if (name == "Env" || name == "Dummy")
      fs::copy(entry.path(), root / name, fs::copy_options::recursive);
    else
      fs::create_directory_symlink(fs::absolute(entry.path()), root / name);
  }
  _root = root.string();
}

TempAssets::~TempAssets() {
  std::error_code ec;
  // remove_all deletes the links without following them, so the real assets stay. The error_code
  // form keeps a failed removal from throwing out of the destructor.
  fs::remove_all(_root, ec);
}

// The path is given without ".json". Keep it under Env or Dummy: elsewhere it would write through
// a link into the real assets.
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

BootTestPlayer::BootTestPlayer(const std::string& assetsRoot) : DrivenPlayer("player", 2000) {
  // The asset root is set with this player's world current.
  engine::World::Scope scope(world);
  if (!assetsRoot.empty()) Resources::SetRoot(assetsRoot);
}

void BootTestPlayer::Install(std::string_view firstScene) {
  engine::World::Scope scope(world);
  boot::InstallPlayer(world, firstScene);
}

// Names keep the order of the requests. A sendLog whose event is a content_view also gets its
// action, so an action "open" reads "sendLog:open".
std::vector<std::string> BootTestPlayer::RequestNames() const {
  std::vector<std::string> names;
  for (const auto& r : host->Requests()) {
    std::string name = r.name;
    if (name == "sendLog") {
      // The event is JSON text held inside the request's JSON, so it needs a parse of its own.
      nlohmann::json event =
          engine::json::ParseObject(r.data.is_object() ? r.data.value("jsonEvent", "") : "");
      // A missing "p" is inserted as null by the index operator, which then fails the array test.
      if (event.value("n", "") == "content_view" && event["p"].is_array())
        for (const auto& p : event["p"])
          if (p.value("k", "") == "action") name += ":" + p.value("v", std::string());
    }
    names.push_back(name);
  }
  return names;
}
