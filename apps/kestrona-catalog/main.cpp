// The content catalog's writer: sets every asset's size and hash from its file, so that the
// catalog always describes the files beside it. With --check it only says whether it would.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/content/AtomicFile.h"
#include "platform/content/ContentCatalog.h"

namespace {

constexpr const char* kUsage =
    "usage: kestrona-catalog [--check] [DIR]\n"
    "  DIR      the content folder holding catalog.json (default $KESTRONA_ASSETS/content or\n"
    "           assets/content)\n"
    "  --check  change nothing; exit 1 when a size or hash is out of date\n";

// Returns 2 so that main can hand it straight to the shell: a failure stays distinct from 1, which
// --check uses for a catalog that is out of date, and from 0 for one that is current or was just
// updated.
int Fail(const std::string& message) {
  std::fprintf(stderr, "kestrona-catalog: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--check") {
      check = true;
    } else if (dir.empty() && !arg.starts_with("-")) {
      // The first argument without a leading dash becomes the folder; a second one finds `dir`
      // filled and ends as an unknown argument.
      dir = arg;
    } else {
      return Fail("unknown argument " + std::string(arg));
    }
  }
  if (dir.empty()) {
    const char* assets = std::getenv("KESTRONA_ASSETS");
    dir = std::string(assets ? assets : "assets") + "/content";
  }
  const std::string path = dir + "/catalog.json";
  std::string error;
  auto text = platform::AtomicFile::Read(path, &error);
  if (!text) return Fail(error);
  auto refreshed = platform::ContentCatalog::Refresh(*text, dir, &error);
  if (!refreshed) return Fail(error);
  // Compared before `check` is looked at, so a catalog that is already right gives 0 in both modes
  // and its file is not rewritten.
  if (*refreshed == *text) return 0;
  if (check) {
    std::fprintf(stderr, "kestrona-catalog: %s is out of date\n", path.c_str());
    return 1;
  }
  // Reached when the text differs and --check is absent; "updated" is printed after the write has
  // succeeded.
  if (!platform::AtomicFile::Write(path, *refreshed, &error)) return Fail(error);
  std::printf("updated %s\n", path.c_str());
  return 0;
}
