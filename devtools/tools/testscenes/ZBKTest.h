#pragma once
#include <cstdint>
#include <map>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace devtools {

// Tries the barrel game's record and its random genre: draws a genre a hundred times from the
// master's genres (the random genre left out) and logs each.
class ZBKTest : public engine::Behaviour {
 public:
  static constexpr int kDraws = 100;
  engine::Ref<engine::ui::Text> _resultText;

  void RandomGenreTest();
  // How often each genre came up in the last test.
  const std::map<int32_t, int>& Counts() const { return _counts; }
  bool MasterLoaded() const;
  static void Register();

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::map<int32_t, int> _counts;
};

}  // namespace devtools
