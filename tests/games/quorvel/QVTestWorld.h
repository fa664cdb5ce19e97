/*
 * Gives a test a player world whose settings root and files directory lie in a folder named after
 * the suite and test, so tests do not share stored data.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/device/DeviceServices.h"
#include "support/LoggedWorld.h"

namespace quorvel::testing {

// A player world on a manual clock whose files directory is the test's own folder.
struct QVTestWorld : LoggedWorld {
  std::string filesDir;

  QVTestWorld() {
    const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir =
        std::filesystem::path(out ? out : std::filesystem::temp_directory_path().string()) /
        "quorvel" / (std::string(info->test_suite_name()) + "." + info->name());
    // Leftovers of an earlier run go before the settings are pointed here, so a test starts
    // without a saved master file.
    std::filesystem::remove_all(dir);
    filesDir = (dir / "files").string();
    platform::DeviceServices::Of(world).Settings().UseRoot(dir.string());
    platform::DeviceServices::Of(world).Settings().SetFilesDirectory(filesDir);
  }
  std::string MasterFile() const { return filesDir + "/Data/qv_master_data.json"; }
};

}  // namespace quorvel::testing
