/*
 * Helpers shared by all instantiations of the singleton template: one makes type names readable
 * for logs, the other settles duplicates.
 */
#include "frame/scenes/SingletonMonoBehaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string ManagerTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

bool KeepSceneSingleton(engine::Behaviour* self, bool isInstance) {
  if (isInstance) return true;
  engine::Log::Info("Destroy" + self->gameObject()->Name());
  // Takes away just the component, so its object stays.
  engine::Destroy(self);
  return false;
}
