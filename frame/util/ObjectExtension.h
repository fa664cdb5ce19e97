#pragma once
#include <nlohmann/json.hpp>

#include "frame/data/JsonRecord.h"

class ObjectExtension {
 public:
  // An independent copy of a plain record, made by writing it out and reading it back.
  template <class T>
  static T DeepClone(const T& source) {
    nlohmann::ordered_json j;
    to_json(j, source);
    T copy{};
    from_json(j, copy);
    return copy;
  }
};
