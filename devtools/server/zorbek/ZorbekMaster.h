#pragma once
#include <nlohmann/json.hpp>

namespace devserver::zorbek {

// The barrel game's genres and themes as the server serves them: genre 1 stands for any
// genre, four real genres follow, each with the topics the loser talks about.
struct ZorbekMaster {
  static constexpr int kRandomGenreId = 1;
  // The "zorbek_master" object of the given version.
  static nlohmann::json Build(int version);
};

}  // namespace devserver::zorbek
