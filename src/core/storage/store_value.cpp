/*
 * Implements the two built-in sources of a store value, one holding a JSON tree and one holding
 * JSON text, and the conversions between the forms. StoreValue forwards each request to its shared
 * source, which converts only when asked and keeps no converted result, so repeated calls repeat
 * the work.
 */
#include "core/storage/store_value.hpp"

#include <utility>

#include "core/storage/store_text.hpp"
#include "core/text/json_bounded.hpp"

namespace velmora::storage {
namespace {

class JsonSource final : public StoreValueSource {
 public:
  explicit JsonSource(nlohmann::json value) : m_value(std::move(value)) {}

  void appendStoreForm(std::string& out, int indent) const override {
    appendStoreValue(out, m_value, indent);
  }
  nlohmann::json toJson() const override { return m_value; }

 private:
  nlohmann::json m_value;
};

class TextSource final : public StoreValueSource {
 public:
  explicit TextSource(std::string text)
      : m_text(std::make_shared<const std::string>(std::move(text))) {}

  // The text may come in any layout, so it is written through a tree. Only values that the
  // program never sets go this way; the ones it sets are replaced before any save.
  void appendStoreForm(std::string& out, int indent) const override {
    appendStoreValue(out, toJson(), indent);
  }
  std::shared_ptr<const std::string> jsonText() const override { return m_text; }
  nlohmann::json toJson() const override {
    // Text that gives no tree within the depth bound becomes JSON null instead of an error.
    return text::parseJsonBounded(*m_text, MAX_STORE_DEPTH).value_or(nullptr);
  }

 private:
  // Shared so that jsonText can hand the text out without copying it, and a holder may outlive
  // this source.
  std::shared_ptr<const std::string> m_text;
};

}  // namespace

std::shared_ptr<const std::string> StoreValueSource::jsonText() const {
  auto text = std::make_shared<std::string>();
  appendStoreForm(*text, 0);
  return text;
}

// Goes through jsonText, which by default goes through appendStoreForm. A source whose
// appendStoreForm calls toJson must therefore override toJson, as TextSource does, or the calls
// would never end.
nlohmann::json StoreValueSource::toJson() const {
  return text::parseJsonBounded(*jsonText(), MAX_STORE_DEPTH).value_or(nullptr);
}

std::shared_ptr<const StoreValueSource> StoreValue::jsonSource(nlohmann::json value) {
  return std::make_shared<const JsonSource>(std::move(value));
}

StoreValue::StoreValue(std::shared_ptr<const StoreValueSource> source)
    : m_source(std::move(source)) {}

StoreValue StoreValue::fromJsonText(std::string text) {
  return StoreValue{std::make_shared<const TextSource>(std::move(text))};
}

bool operator==(const StoreValue& left, const StoreValue& right) {
  // A shared source settles equality without building two trees. Otherwise layout and member order
  // in the text make no difference.
  return left.m_source == right.m_source || left.toJson() == right.toJson();
}

}  // namespace velmora::storage
