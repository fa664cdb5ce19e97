/*
 * Finds and reads packaged text files below an asset root. LoadText goes through Find, which
 * checks the path, joins it to the root and tries the extensions. The root is stored per world.
 */
#include "frame/content/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/World.h"

namespace fs = std::filesystem;

namespace {
struct ResourceSettings {
  std::optional<std::string> root;
};

std::string ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// Resource paths are our own, but a path that climbs out of the root is refused all the same.
bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  fs::path p{std::string(path)};
  // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

std::string Resources::DefaultRoot() {
  if (const char* env = std::getenv("KESTRONA_ASSETS"); env && *env) return env;
  std::error_code ec;
  // For an executable in /opt/app/bin this tries /opt/app/bin/assets, then /opt/app/assets,
  // /opt/assets and /assets.
  for (fs::path dir = ExecutableDir(); !dir.empty(); dir = dir.parent_path()) {
    fs::path candidate = dir / "assets";
    if (fs::is_directory(candidate, ec)) return candidate.string();
    // The parent of "/" is "/" itself, so without this the walk would never end.
    if (dir == dir.parent_path()) break;
  }
  return "assets";
}

std::string Resources::Root() {
  if (auto* w = engine::World::CurrentOrNull()) {
    auto& s = w->Service<ResourceSettings>();
    // Worked out once per world; a later change of the environment variable has no effect there.
    if (!s.root) s.root = DefaultRoot();
    return *s.root;
  }
  return DefaultRoot();
}

void Resources::SetRoot(std::string root) {
  // Without a current world there is nowhere to keep the root, so the call does nothing.
  if (auto* w = engine::World::CurrentOrNull())
    w->Service<ResourceSettings>().root = std::move(root);
}

std::optional<std::string> Resources::Find(std::string_view path) {
  if (!SafeRelative(path)) return std::nullopt;
  fs::path base = fs::path(Root()) / std::string(path);
  std::error_code ec;
  for (const char* ext : {"", ".json", ".txt"}) {
    fs::path candidate = base;
    // Appends rather than replaces: "a.b" is tried as "a.b", "a.b.json" and "a.b.txt", and the
    // exact name wins.
    candidate += ext;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Find(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
