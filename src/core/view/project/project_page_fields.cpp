/*
 * Holds the text of the page's input fields and decides what each one shows. Typed text is kept
 * with its sequence number, and a draft of the rename field or a row's name field wins over the
 * stored name until it is dropped. The sequence number outlives the draft, so the page can still
 * match the echo to its last edit.
 */
#include <utility>

#include "core/project/project_edits.hpp"
#include "core/view/field_limits.hpp"
#include "core/view/project/project_page.hpp"

// The project page's text fields: what was typed and not yet applied, and what each field shows.

namespace velmora::view {

void ProjectPage::setNewProjectName(std::string value, std::int64_t seq) {
  m_newProjectName = TextField{std::move(value), seq};
  notify();
}

void ProjectPage::setNewRoomName(std::string value, std::int64_t seq) {
  m_newRoomName = TextField{std::move(value), seq};
  notify();
}

void ProjectPage::setNewCategoryName(std::string value, std::int64_t seq) {
  m_newCategoryName = TextField{std::move(value), seq};
  notify();
}

void ProjectPage::setRenameText(std::string value, std::int64_t seq) {
  if (!m_services.projects.activeProject()) {
    return;
  }
  m_renameDraft = std::move(value);
  m_renameSeq = seq;
  notify();
}

void ProjectPage::setNameText(std::string_view rowId, std::string value, std::int64_t seq) {
  // Without this check, drafts would collect under ids that no row has.
  if (!findRow(rowId)) {
    return;
  }
  m_nameDrafts.insert_or_assign(std::string(rowId), std::move(value));
  m_nameSeqs.insert_or_assign(std::string(rowId), seq);
  notify();
}

void ProjectPage::assignName(std::string_view rowId, std::string name, std::int64_t seq) {
  // Text that is too long is kept as a draft instead of being assigned, so it stays in the field,
  // where fieldState adds the error.
  if (!fitsField(name, MAX_NAME_LENGTH)) return setNameText(rowId, std::move(name), seq);
  const auto found = findRow(rowId);
  if (!found) {
    return;
  }
  m_nameSeqs.insert_or_assign(std::string(rowId), seq);
  // With the draft gone, nameField falls back to the assignment's name.
  if (const auto draft = m_nameDrafts.find(rowId); draft != m_nameDrafts.end()) {
    m_nameDrafts.erase(draft);
  }
  project::AssignmentChange change;
  change.name = std::move(name);
  m_services.projects.assign(found->row.entityKey, change);
  notify();
}

TextField ProjectPage::renameField() const {
  if (m_renameDraft) {
    return {*m_renameDraft, m_renameSeq};
  }
  const auto active = m_services.projects.activeProject();
  return {active ? active->name : std::string(), m_renameSeq};
}

TextField ProjectPage::nameField(const ProjectRow& row) const {
  // A row never edited reports seq 0; with neither draft nor assignment the value is empty.
  TextField field;
  if (const auto seq = m_nameSeqs.find(row.id); seq != m_nameSeqs.end()) {
    field.seq = seq->second;
  }
  if (const auto draft = m_nameDrafts.find(row.id); draft != m_nameDrafts.end()) {
    field.value = draft->second;
  } else if (row.row.assignment) {
    field.value = row.row.assignment->name;
  }
  return field;
}

}  // namespace velmora::view
