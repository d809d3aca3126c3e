// Writes the page's side of the contract with the core, from the core itself:
//
//   velmora-contract <commands.ts> <view-state-samples.ts>
//
// The first module declares every command of the command table with its arguments' types; the
// second holds view states that the real state builders made, typed with the page's own types.
// The page's type check compiles both, so a command, an argument or a state member that the two
// sides name differently fails the build.

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "command_types.hpp"
#include "sample_session.hpp"
#include "state_samples.hpp"

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes through a temporary file and a rename, since two build trees may write the same module;
// an unchanged file is only touched, so the build sees it up to date without checking the page
// again for nothing.
void writeIfChanged(const std::filesystem::path& path, const std::string& text) {
  if (std::filesystem::exists(path) && readFile(path) == text) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now());
    return;
  }
  std::filesystem::create_directories(path.parent_path());
  auto temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: velmora-contract <commands.ts> <view-state-samples.ts>\n";
    return 2;
  }
  try {
    velmora::contract::SampleSession session;
    writeIfChanged(argv[1], velmora::contract::commandTypesModule(session.commands()));
    const auto samples = velmora::contract::collectStateSamples(session);
    writeIfChanged(argv[2], velmora::contract::stateSamplesModule(samples));
  } catch (const std::exception& error) {
    std::cerr << "velmora-contract: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
