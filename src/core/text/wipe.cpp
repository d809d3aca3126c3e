#include "core/text/wipe.hpp"

namespace velmora::text {

void wipeBytes(void* data, std::size_t size) noexcept {
  // Stores through a volatile pointer belong to the program's observable behaviour; the
  // compiler keeps them although the memory is freed right afterwards.
  auto* bytes = static_cast<volatile unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = 0;
}

void wipe(std::string& text) noexcept {
  // Within its capacity a string never moves, so the whole buffer is reached this way.
  text.resize(text.capacity());
  wipeBytes(text.data(), text.size());
  text.clear();
}

void wipeStrings(nlohmann::json& value) noexcept {
  if (value.is_string()) {
    wipe(value.get_ref<std::string&>());
    return;
  }
  if (value.is_structured()) {
    for (auto& member : value) wipeStrings(member);
  }
}

}  // namespace velmora::text
