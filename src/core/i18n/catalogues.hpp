#pragma once

// The five catalogues, one per source file. Only messages.cpp reads these directly; everyone
// else goes through MESSAGES or messagesFor.

#include "core/i18n/messages.hpp"

namespace velmora::i18n::catalogues {

extern const Catalogue DE;
extern const Catalogue EN;
extern const Catalogue ES;
extern const Catalogue FR;
extern const Catalogue HR;

}  // namespace velmora::i18n::catalogues
