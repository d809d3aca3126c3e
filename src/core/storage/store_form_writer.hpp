#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::storage {

// Writes one value in the store form (see formatStoreValue) piece by piece, straight from a
// model, for values too large to be turned into a JSON tree first. The caller gives the members
// of each object in ascending byte order of their names, as the form wants them.
class StoreFormWriter {
 public:
  // Appends to `out`; every line after the first is indented by `indent` further levels.
  StoreFormWriter(std::string& out, int indent) : m_out(out), m_indent(indent) {}

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  // The name of the next member of the object being written.
  void key(std::string_view name);

  void string(std::string_view text);
  void optionalString(const std::optional<std::string>& text);
  void number(double value);
  void boolean(bool value);
  void null();

 private:
  void open(char bracket);
  void close(char bracket);
  // Starts the next element of an array, or the value of a member after its name.
  void startValue();
  void writeString(std::string_view text);
  void lineBreak(std::size_t depth);

  std::string& m_out;
  int m_indent;
  // Per open container: whether it holds something yet.
  std::vector<bool> m_filled;
  bool m_afterKey = false;
};

}  // namespace velmora::storage
