#include "core/view/storage_messages.hpp"

#include <string>

#include "core/storage/store_file.hpp"

namespace velmora::view {
namespace {

std::string_view noticeKey(storage::FileNoticeKind kind) {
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

}  // namespace

nlohmann::json saveProblemState(const storage::StorageStatus& status, const i18n::Translate& t) {
  if (status.failures.empty()) return nullptr;
  std::string reasons;
  for (const storage::SaveFailure& failure : status.failures) {
    if (!reasons.empty()) reasons += "; ";
    reasons += failure.fileName + ": " + failure.reason;
  }
  return {{"text", t("storage.saveFailed", {{"reason", reasons}})}};
}

nlohmann::json fileNoticesState(const storage::StorageStatus& status,
                                const std::filesystem::path& folder, const i18n::Translate& t) {
  auto notices = nlohmann::json::array();
  for (const storage::FileNotice& notice : status.notices) {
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
