// Must not compile: a message key that is not in MESSAGE_KEYS (the test that compiles this file
// expects the compiler to refuse it and to name unknownMessageKey).

#include "core/i18n/message_key.hpp"

namespace velmora::i18n {

constexpr MessageKey MISSPELT = "signIn.usr";

}  // namespace velmora::i18n
