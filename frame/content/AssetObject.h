#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform/content/ContentOperation.h"

// How a content asset becomes an object of type T: by default T::FromContent(asset), which
// answers null when the asset cannot be a T. Types of other modules opt in that way; types that
// cannot have the static (engine pictures) specialise this template.
template <class T>
struct AssetDecode {
  static std::shared_ptr<T> From(const platform::ContentAsset& asset) {
    return T::FromContent(asset);
  }
};

// One object loaded from content, of any type, under its object name.
class AssetObject {
 public:
  template <class T>
  static AssetObject Of(std::string name, std::shared_ptr<T> value) {
    return AssetObject(std::move(name), typeid(T),
                       std::static_pointer_cast<void>(std::move(value)));
  }
  const std::string& Name() const { return _name; }
  template <class T>
  bool Is() const {
    return _type == typeid(T);
  }
  template <class T>
  std::shared_ptr<T> As() const {
    return Is<T>() ? std::static_pointer_cast<T>(_value) : nullptr;
  }

 private:
  AssetObject(std::string name, std::type_index type, std::shared_ptr<void> value)
      : _name(std::move(name)), _type(type), _value(std::move(value)) {}
  std::string _name;
  std::type_index _type;
  std::shared_ptr<void> _value;
};
