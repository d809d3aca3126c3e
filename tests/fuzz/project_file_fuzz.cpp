// The projects value of projects.json: load, write, load again. What the loader keeps must come
// back unchanged and clean, and writing it again must give the same text, which must also be the
// text that the general store writer gives for the same value.

#include "core/project/project_file_loader.hpp"
#include "core/project/project_file_writer.hpp"
#include "core/project/project_json.hpp"
#include "core/storage/store_form_writer.hpp"
#include "core/storage/store_text.hpp"
#include "fuzz_support.hpp"

namespace {

std::string written(const velmora::project::ProjectFile& file) {
  std::string text;
  velmora::storage::StoreFormWriter writer{text, 0};
  velmora::project::writeProjectFile(writer, file);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const project::LoadedProjectFile first = project::loadProjectFileText(fuzz::asText(data, size));
  const std::string text = written(first.file);
  fuzz::require(text == storage::formatStoreValue(project::toJson(first.file)),
                "the model writer matches the store form");
  const project::LoadedProjectFile second = project::loadProjectFileText(text);
  fuzz::require(second.file == first.file, "a written file loads back equal");
  fuzz::require(second.outcome == project::LoadOutcome::Clean, "a written file loads clean");
  fuzz::require(written(second.file) == text, "writing is idempotent");
  return 0;
}
