#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}
namespace platform {
struct ContentAsset;
}

// A downloaded template: a named builder of a fresh object tree. The content holds only a
// descriptor ({"builder": name}) naming a builder that the code registered, so templates are
// data and never downloaded code.
class Template {
 public:
  Template(std::string name, std::string builder)
      : _name(std::move(name)), _builder(std::move(builder)) {}
  const std::string& Name() const { return _name; }
  const std::string& Builder() const { return _builder; }
  // Builds the tree under `parent` (a root of the active scene when null). The hooks of the new
  // objects run after the builder has finished, as for an object made in an editor. Null, with
  // an error logged, when no builder of that name is registered.
  engine::GameObject* Instantiate(engine::GameObject* parent = nullptr) const;

  // Decodes a template descriptor; null when it names no builder.
  static std::shared_ptr<Template> FromContent(const platform::ContentAsset& asset);

 private:
  std::string _name;
  std::string _builder;
};

using TemplatePtr = std::shared_ptr<Template>;

// The builders that templates name. Builders are code, the same for every player in the
// process, so the registry is process-wide like the scene registry.
class TemplateRegistry {
 public:
  // Creates the template's root under `parent` (null: a root of the active scene), fills it and
  // returns it.
  using Builder = std::function<engine::GameObject*(engine::GameObject* parent)>;
  static void Register(const std::string& name, Builder builder);
  static bool Has(std::string_view name);
  static const Builder* Find(std::string_view name);
};
