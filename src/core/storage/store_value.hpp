#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>

namespace velmora::storage {

// Where the content of a store value comes from. Small values are JSON trees; a large value
// (the projects) is better written straight from its own model, since a JSON tree of it takes
// several times the size of its text, and a value read from a file is kept as its text until
// someone asks for more. Sources are immutable, so a save on another thread may share them.
class StoreValueSource {
 public:
  virtual ~StoreValueSource() = default;

  // Appends the value in the store form (see formatStoreValue); every line after the first is
  // indented by `indent` further levels, as a value nested that deep stands in the file.
  virtual void appendStoreForm(std::string& out, int indent) const = 0;

  // The value as JSON text in any layout. By default its store form.
  [[nodiscard]] virtual std::shared_ptr<const std::string> jsonText() const;

  // The value as a JSON tree. By default its text, parsed.
  [[nodiscard]] virtual nlohmann::json toJson() const;
};

// The value under one key of a store file: shared, never changed, cheap to copy.
class StoreValue {
 public:
  // A JSON tree, for the small values. Implicit, from anything a JSON value is made of, so that
  // a store reads like a JSON object.
  template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, StoreValue> &&
             std::is_constructible_v<nlohmann::json, T>)
  StoreValue(T&& value)  // NOLINT(google-explicit-constructor)
      : StoreValue(jsonSource(nlohmann::json(std::forward<T>(value)))) {}
  StoreValue(nlohmann::json::initializer_list_t init)  // NOLINT(google-explicit-constructor)
      : StoreValue(jsonSource(nlohmann::json(init))) {}
  explicit StoreValue(std::shared_ptr<const StoreValueSource> source);

  // A value read from a file: `text` must be one valid JSON value of bounded depth. It stays
  // text until it is asked for as a tree or written.
  [[nodiscard]] static StoreValue fromJsonText(std::string text);

  void appendStoreForm(std::string& out, int indent) const { m_source->appendStoreForm(out, indent); }
  [[nodiscard]] std::shared_ptr<const std::string> jsonText() const { return m_source->jsonText(); }
  [[nodiscard]] nlohmann::json toJson() const { return m_source->toJson(); }

  // Equal when the JSON values are equal, whatever their sources.
  friend bool operator==(const StoreValue& left, const StoreValue& right);

 private:
  [[nodiscard]] static std::shared_ptr<const StoreValueSource> jsonSource(nlohmann::json value);

  std::shared_ptr<const StoreValueSource> m_source;
};

}  // namespace velmora::storage
