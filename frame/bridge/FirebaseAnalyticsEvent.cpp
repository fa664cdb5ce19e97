/*
 * Writes an event as one-line JSON; invalid UTF-8 is replaced instead of throwing.
 */
#include "frame/bridge/FirebaseAnalyticsEvent.h"

std::string FirebaseAnalyticsEvent::ToJson() const {
  nlohmann::ordered_json j;
  to_json(j, *this);
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
