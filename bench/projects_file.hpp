#pragma once

// Writes a projects.json for a benchmark, in the form the program itself writes.

#include <filesystem>
#include <fstream>
#include <string>

#include "core/project/project_file_writer.hpp"
#include "core/storage/store_form_writer.hpp"

namespace velmora::bench {

// Writes `file` as FOLDER/projects.json and answers its size in bytes.
inline std::size_t writeProjectsFile(const std::filesystem::path& folder,
                                     const project::ProjectFile& file) {
  std::string text = "{\n  \"projects\": ";
  storage::StoreFormWriter writer{text, 1};
  project::writeProjectFile(writer, file);
  text += "\n}";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "projects.json", std::ios::binary) << text;
  return text.size();
}

}  // namespace velmora::bench
