/*
 * Reports screen views and shares as log events through UnityMessageManagerWrapper, the view with
 * the page as its parameter and the share with a fixed name.
 */
#include "games/loomlet/flow/LMAnalytics.h"

#include "frame/bridge/UnityMessageManagerWrapper.h"

namespace loomlet {

void LMAnalytics::LogView(const std::string& page) {
  UnityMessageManagerWrapper::SendLogEvent("loomlet_view",
                                           {FirebaseAnalyticsEvent::Param("page_title", page)});
}

void LMAnalytics::LogShare() {
  UnityMessageManagerWrapper::SendLogEvent("share",
                                           {FirebaseAnalyticsEvent::Param("name", "loomlet")});
}

}  // namespace loomlet
