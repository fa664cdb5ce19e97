#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "platform/device/DeviceServices.h"
#include "support/LoggedWorld.h"

// One player world on a manual clock stepped at 30 frames a second, its log captured and its
// device folders inside the test's own output folder.
struct MediaTestWorld : LoggedWorld {
  std::filesystem::path outputDir;

  MediaTestWorld() {
    const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    outputDir = std::filesystem::path(out ? out : std::filesystem::temp_directory_path().string()) /
                "ui_media" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(outputDir);
    std::filesystem::create_directories(outputDir);
    platform::DeviceServices::Of(world).Settings().UseRoot(outputDir.string());
  }
  // Where screenshots of this test go: the output folder, else the test's own folder.
  std::string OutputPath(const std::string& file) const {
    const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
    std::filesystem::path dir = out ? out : outputDir;
    return (dir / file).string();
  }
};
