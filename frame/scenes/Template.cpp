/*
 * Keeps the process-wide table of named builders and turns content descriptors into templates. The
 * builder is looked up when a template is instantiated, not when it is decoded, so a descriptor
 * may be decoded before its builder is registered.
 */
#include "frame/scenes/Template.h"

#include <map>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/content/ContentOperation.h"

namespace {

// Made on first use, so code that registers during static initialisation finds a live map. The
// transparent comparison lets Find search by string_view.
std::map<std::string, TemplateRegistry::Builder, std::less<>>& Builders() {
  static std::map<std::string, TemplateRegistry::Builder, std::less<>> builders;
  return builders;
}

}  // namespace

void TemplateRegistry::Register(const std::string& name, Builder builder) {
  // Registering a name again replaces its builder.
  Builders()[name] = std::move(builder);
}

bool TemplateRegistry::Has(std::string_view name) { return Find(name) != nullptr; }

const TemplateRegistry::Builder* TemplateRegistry::Find(std::string_view name) {
  auto it = Builders().find(name);
  return it == Builders().end() ? nullptr : &it->second;
}

engine::GameObject* Template::Instantiate(engine::GameObject* parent) const {
  const TemplateRegistry::Builder* builder = TemplateRegistry::Find(_builder);
  // An empty function counts as missing, since calling it would throw.
  if (!builder || !*builder) {
    engine::Log::Error("Template " + _name + ": no builder " + _builder);
    return nullptr;
  }
  engine::World::BuildScope scope(engine::World::Current());
  return (*builder)(parent);
}

std::shared_ptr<Template> Template::FromContent(const platform::ContentAsset& asset) {
  if (asset.entry.type != platform::ContentAssetType::Template) return nullptr;
  std::string builder = engine::json::GetString(engine::json::ParseObject(asset.bytes), "builder");
  if (builder.empty()) return nullptr;
  return std::make_shared<Template>(asset.entry.name, std::move(builder));
}
