#include "cli/printable_text.hpp"

namespace velmora::cli {
namespace {

constexpr std::string_view REPLACEMENT = "\uFFFD";

}  // namespace

std::string printableText(std::string_view text) {
  std::string printable;
  printable.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The C1 controls are U+0080 to U+009F, which UTF-8 writes as 0xC2 0x80 to 0xC2 0x9F.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F) {
      printable += REPLACEMENT;
    } else if (c1) {
      printable += REPLACEMENT;
      ++i;
    } else {
      printable += text[i];
    }
  }
  return printable;
}

}  // namespace velmora::cli
