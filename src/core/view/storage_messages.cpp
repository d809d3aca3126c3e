/*
 * Turns the storage status into what the page shows: one banner for all failed saves and a list of
 * notices about store files. Error codes and notice kinds are first mapped to message keys, which
 * the translator then turns into text. The functions keep no state, so the result follows the
 * status and language passed in.
 */
#include "core/view/storage_messages.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/storage/store_file.hpp"

namespace velmora::view {
namespace {

i18n::MessageKey noticeKey(storage::FileNoticeKind kind) {
  switch (kind) {
    case storage::FileNoticeKind::SetAside:
      return "storage.setAside";
    case storage::FileNoticeKind::RepairedCopy:
      return "storage.repaired";
    case storage::FileNoticeKind::TooLarge:
      return "storage.tooLarge";
  }
  return "storage.setAside";
}

// The message key of a cause that the user can act on, or none. Compared by error condition, so
// that the system's own codes for these causes (POSIX or Windows) all match.
std::optional<i18n::MessageKey> knownCauseKey(const std::error_code& error) {
  // An error code of zero names no cause, so saveFailureReason() falls back to the stored reason
  // text.
  if (!error) return std::nullopt;
  if (error == std::errc::no_space_on_device) return i18n::MessageKey("storage.reasonNoSpace");
  // Both conditions mean that access was refused, so they share one message.
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    return i18n::MessageKey("storage.reasonAccessDenied");
  }
  if (error == std::errc::read_only_file_system) return i18n::MessageKey("storage.reasonReadOnly");
  if (error == std::errc::is_a_directory) return i18n::MessageKey("storage.reasonFolderInTheWay");
  return std::nullopt;
}

}  // namespace

std::string saveFailureReason(const storage::SaveFailure& failure, const i18n::Translate& t) {
  const auto key = knownCauseKey(failure.error);
  return key ? t(*key, {}) : failure.reason;
}

nlohmann::json saveProblemState(const storage::StorageStatus& status, const i18n::Translate& t) {
  if (status.failures.empty()) return nullptr;
  std::string reasons;
  for (const storage::SaveFailure& failure : status.failures) {
    // The separator goes in only between entries: two failures read "a: reason; b: reason", with
    // none at either end.
    if (!reasons.empty()) reasons += "; ";
    reasons += failure.fileName + ": " + saveFailureReason(failure, t);
  }
  return {{"text", t("storage.saveFailed", {{"reason", reasons}})}};
}

nlohmann::json fileNoticesState(const storage::StorageStatus& status,
                                const std::filesystem::path& folder, const i18n::Translate& t) {
  // Starts as an array, so that a status without notices gives an empty list and not null.
  auto notices = nlohmann::json::array();
  for (const storage::FileNotice& notice : status.notices) {
    // Every kind of notice gets the same parameters, whichever of them its text uses. Only the
    // file name of the copy is passed, as the folder has a parameter of its own. The limit is in
    // whole units of 1024 * 1024 bytes, with any remainder cut off by the integer division.
    const i18n::MessageParams params{
        {"file", notice.fileName},
        {"copy", notice.copy.filename().string()},
        {"folder", folder.string()},
        {"limit", std::to_string(storage::MAX_STORE_FILE_BYTES / (1024 * 1024))},
    };
    notices.push_back({{"id", std::to_string(notice.id)},
                       {"text", t(noticeKey(notice.kind), params)},
                       {"dismissLabel", t("notice.dismiss", {})}});
  }
  return notices;
}

}  // namespace velmora::view
