/*
 * Runs both template registrations in one call, so callers need only this function.
 */
#include "ui/widgets/WidgetKit.h"

#include "ui/icons/PlayerIconTemplates.h"
#include "ui/widgets/WidgetTemplates.h"

namespace common {

void RegisterWidgetTemplates() {
  PlayerIconTemplates::Register();
  WidgetTemplates::Register();
}

}  // namespace common
