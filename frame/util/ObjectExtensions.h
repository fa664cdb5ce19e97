#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "frame/data/JsonRecord.h"

// Debug texts of plain records: "name:value" for each field in declaration order, joined by ",".
// Texts print as they are, booleans as True and False, nested records and lists as JSON.
class ObjectExtensions {
 public:
  template <class T>
  static std::string ToStringFields(const T& object) {
    nlohmann::ordered_json j;
    to_json(j, object);
    std::string out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!out.empty()) out += ",";
      out += it.key() + ":" + ValueText(*it);
    }
    return out;
  }
  // Records have no properties besides their fields.
  template <class T>
  static std::string ToStringProperties(const T&) {
    return {};
  }
  template <class T>
  static std::string ToStringReflection(const T& object) {
    return ToStringFields(object) + "," + ToStringProperties(object);
  }

 private:
  static std::string ValueText(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
};
