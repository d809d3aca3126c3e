#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/i18n/translate.hpp"
#include "core/storage/storage_problems.hpp"

namespace velmora::view {

// The banner of failed saves: null while every save succeeds, else {"text": ...} naming each file
// with its reason, and saying that the changes are kept while the program runs and that saving
// is tried again. A known cause is said in the user's language (saveFailureReason), any other
// in the system's words.
[[nodiscard]] nlohmann::json saveProblemState(const storage::StorageStatus& status,
                                              const i18n::Translate& t);

// The reason of one failed save as the banner says it: the text of a known cause (no space left,
// access denied, a read-only file system, a folder where the file should be) in the user's
// language, else the system's own text, which exists in no other language.
[[nodiscard]] std::string saveFailureReason(const storage::SaveFailure& failure,
                                            const i18n::Translate& t);

// The notices of store files set aside, copied or refused at their opening, each
// {"id": ..., "text": ..., "dismissLabel": ...}; the text names the kept copy and the folder.
[[nodiscard]] nlohmann::json fileNoticesState(const storage::StorageStatus& status,
                                              const std::filesystem::path& folder,
                                              const i18n::Translate& t);

}  // namespace velmora::view
