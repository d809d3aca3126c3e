/*
 * Scans the table from the start and compares codes exactly, so "Locked" gets the fallback key.
 */
#include "core/project/error_message_keys.hpp"

namespace velmora::project {

i18n::MessageKey errorMessageKey(std::string_view code) noexcept {
  for (const auto& entry : ERROR_MESSAGE_KEYS) {
    if (entry.code == code) return entry.key;
  }
  return "error.unexpected";
}

}  // namespace velmora::project
