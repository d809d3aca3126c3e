/*
 * Moves and grows a secret text while wiping the buffers it gives up, which std::string alone
 * would free with their bytes intact.
 */
#include "core/auth/secret.hpp"

#include <utility>

#include "core/text/wipe.hpp"

namespace velmora::auth {

Secret::Secret(std::string&& value) noexcept : m_text(std::move(value)) { text::wipe(value); }

Secret::Secret(Secret&& other) noexcept : m_text(std::move(other.m_text)) {
  text::wipe(other.m_text);
}

Secret& Secret::operator=(const Secret& other) {
  // Without this check, self-assignment would wipe the text before copying it.
  if (this != &other) {
    text::wipe(m_text);
    m_text = other.m_text;
  }
  return *this;
}

Secret& Secret::operator=(Secret&& other) noexcept {
  if (this != &other) {
    text::wipe(m_text);
    m_text = std::move(other.m_text);
    text::wipe(other.m_text);
  }
  return *this;
}

Secret::~Secret() { text::wipe(m_text); }

void Secret::reserve(std::size_t size) {
  if (size <= m_text.capacity()) return;
  std::string larger;
  // Room first, so the copy below lands in its final buffer and only the old one needs wiping.
  larger.reserve(size);
  larger = m_text;
  text::wipe(m_text);
  m_text = std::move(larger);
}

void Secret::append(std::string_view more) {
  reserve(m_text.size() + more.size());
  m_text.append(more);
}

}  // namespace velmora::auth
