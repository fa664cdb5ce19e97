#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/data/JsonRecord.h"

// An analytics event in the form in which it is relayed to the host.
struct FirebaseAnalyticsEvent {
  struct Param {
    std::string k;
    std::string t;  // "s" for a text value, "i" for an integer value
    std::string v;  // the value as text; integers in decimal

    Param() = default;
    Param(std::string key, std::string value) : k(std::move(key)), t("s"), v(std::move(value)) {}
    Param(std::string key, const char* value) : Param(std::move(key), std::string(value)) {}
    Param(std::string key, int32_t value) : k(std::move(key)), t("i"), v(std::to_string(value)) {}
    const std::string& Key() const { return k; }
    const std::string& Value() const { return v; }
    bool operator==(const Param&) const = default;
  };

  std::string n;
  std::vector<Param> p;

  FirebaseAnalyticsEvent() = default;
  FirebaseAnalyticsEvent(std::string name, std::vector<Param> parameters)
      : n(std::move(name)), p(std::move(parameters)) {}

  // Compact JSON with the members in field order: {"n":...,"p":[{"k":...,"t":...,"v":...}]}.
  std::string ToJson() const;
};

KESTRONA_JSON_RECORD(FirebaseAnalyticsEvent::Param, k, t, v)
KESTRONA_JSON_RECORD(FirebaseAnalyticsEvent, n, p)
