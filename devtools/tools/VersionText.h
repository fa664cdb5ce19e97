#pragma once
#include <string_view>

#include "engine/Behaviour.h"

// Shows "ver " and the application's version on its object's label.
class VersionText : public engine::Behaviour {
 public:
  static constexpr std::string_view kVersion = "1.0.0";

 protected:
  void Start() override;
};
