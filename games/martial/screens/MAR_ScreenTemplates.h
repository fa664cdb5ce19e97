#pragma once

namespace martial {

// Registers the builders of the martial screens' templates by name (idempotent).
void RegisterScreenTemplates();

}  // namespace martial
