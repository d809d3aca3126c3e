#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/i18n/translate.hpp"
#include "core/storage/storage_problems.hpp"

namespace velmora::view {

// The banner of failed saves: null while every save succeeds, else {"text": ...} naming each file
// with the system's reason, and saying that the changes are kept while the program runs and
// that saving is tried again.
[[nodiscard]] nlohmann::json saveProblemState(const storage::StorageStatus& status,
                                              const i18n::Translate& t);

// The notices of store files set aside, copied or refused at their opening, each
// {"id": ..., "text": ..., "dismissLabel": ...}; the text names the kept copy and the folder.
[[nodiscard]] nlohmann::json fileNoticesState(const storage::StorageStatus& status,
                                              const std::filesystem::path& folder,
                                              const i18n::Translate& t);

}  // namespace velmora::view
