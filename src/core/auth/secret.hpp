#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::auth {

// A password, or a text that is as good as one (a Basic header, the text a Digest hash is made
// of): the one type in which the program holds such a text. Its bytes are overwritten when it is
// destroyed, replaced or moved from, so that a freed buffer never keeps them. Pass it by
// reference: every copy is one more buffer that holds the secret until it is destroyed.
class Secret {
 public:
  Secret() = default;
  // From a literal, as fixed texts and tests write it.
  Secret(const char* text) : m_text(text) {}  // NOLINT(google-explicit-constructor)
  explicit Secret(std::string_view text) : m_text(text) {}
  // Takes the text's buffer over; what a short text leaves in its own buffer is wiped.
  explicit Secret(std::string&& value) noexcept;
  Secret(const Secret& other) = default;
  Secret(Secret&& other) noexcept;
  Secret& operator=(const Secret& other);
  Secret& operator=(Secret&& other) noexcept;
  ~Secret();

  [[nodiscard]] std::string_view view() const noexcept { return m_text; }
  [[nodiscard]] const char* c_str() const noexcept { return m_text.c_str(); }
  [[nodiscard]] bool empty() const noexcept { return m_text.empty(); }
  [[nodiscard]] std::size_t size() const noexcept { return m_text.size(); }

  // Makes room for size bytes at once, so that appending never leaves a copy behind in a buffer
  // given up on the way.
  void reserve(std::size_t size);
  void append(std::string_view more);

  friend bool operator==(const Secret& a, const Secret& b) noexcept {
    return a.m_text == b.m_text;
  }

 private:
  std::string m_text;
};

}  // namespace velmora::auth
