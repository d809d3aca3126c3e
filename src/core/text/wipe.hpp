#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace velmora::text {

// Overwrites size bytes at data with zeros, in a way that the compiler may not leave out as a
// store to memory that is about to be freed. For buffers that held a password or what is as
// good as one, so that freed memory never keeps it.
void wipeBytes(void* data, std::size_t size) noexcept;

// Overwrites the whole buffer of text, the bytes beyond its end included, and empties it.
void wipe(std::string& text) noexcept;

// Wipes every string value in a JSON value, however deep (not the member names).
void wipeStrings(nlohmann::json& value) noexcept;

// Wipes a text when it goes out of scope, however the scope is left (a coroutine's too).
class WipedOnExit {
 public:
  explicit WipedOnExit(std::string& text) : m_text(text) {}
  WipedOnExit(const WipedOnExit&) = delete;
  WipedOnExit& operator=(const WipedOnExit&) = delete;
  ~WipedOnExit() { wipe(m_text); }

 private:
  std::string& m_text;
};

}  // namespace velmora::text
