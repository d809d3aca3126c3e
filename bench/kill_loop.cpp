// Kills a process that saves a projects file over and over, at random moments, many times, and
// checks after each kill what the next start of the program finds: the file must hold one of
// the two values that were being saved (never a torn mix), and opening it must leave no
// temporary file behind.
//
//   velmora-kill-loop FOLDER [KILLS]      (KILLS defaults to 1000)
//
// Prints the number of kills, of torn files, of temporary files that the kills left and of
// those still there after the next open. The target for the last two columns but one is 0 and 0.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "core/storage/file_ops.hpp"
#include "core/storage/store_file.hpp"
#include "core/storage/store_text.hpp"
#include "core/storage/temporary_name.hpp"

namespace {

namespace fs = std::filesystem;
using velmora::storage::Store;
using nlohmann::json;

// A projects value of about 200 kB: fifteen projects of twenty devices with two named channels.
json projectsValue(const std::string& tag) {
  json projects = json::array();
  for (int p = 0; p < 15; ++p) {
    json devices = json::array();
    json assignments = json::object();
    for (int d = 0; d < 20; ++d) {
      char mac[13];
      std::snprintf(mac, sizeof mac, "0011%04X%04X", p, d);
      devices.push_back({{"mac", mac},
                         {"ip", "192.168.1." + std::to_string(d + 2)},
                         {"generation", 2},
                         {"model", "SNSW-102P16EU"},
                         {"vendorId", "shelly"},
                         {"name", "Device " + std::to_string(d)},
                         {"authEnabled", false},
                         {"firmware", "20231107-164738/1.0.8-g8c7bb8d"},
                         {"channelIds", {0, 1}}});
      for (int channel = 0; channel < 2; ++channel) {
        assignments[std::string{mac} + ":" + std::to_string(channel)] = {
            {"name", tag + " lamp " + std::to_string(channel)},
            {"categoryId", nullptr},
            {"roomId", "room-" + std::to_string(d % 4)}};
      }
    }
    projects.push_back({{"id", "project-" + std::to_string(p)},
                        {"name", tag + " " + std::to_string(p)},
                        {"categories", json::array()},
                        {"rooms", json::array()},
                        {"devices", devices},
                        {"assignments", assignments}});
  }
  return {{"version", 1}, {"projects", projects}, {"activeProjectId", "project-0"}};
}

// The child: the program's start (which opens the file) followed by saves as fast as they go.
// The texts are formatted before the fork, so that the child spends its time where a crash can
// leave debris: writing, flushing and renaming.
[[noreturn]] void saveForever(const fs::path& path, const std::string& first,
                              const std::string& second) {
  static_cast<void>(velmora::storage::openStoreFile(path));
  for (bool odd = false;; odd = !odd) {
    static_cast<void>(velmora::storage::replaceFileAtomically(path, odd ? second : first));
  }
}

int countTemporaries(const fs::path& path) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(path.parent_path())) {
    if (velmora::storage::isTemporaryPathOf(entry.path(), path)) ++count;
  }
  return count;
}

bool holdsOneOf(const fs::path& path, const Store& first, const Store& second) {
  std::error_code error;
  const auto bytes = velmora::storage::readFileBytes(path, error);
  if (!bytes) return error == std::errc::no_such_file_or_directory;  // killed before any save
  const auto store = velmora::storage::parseStoreText(*bytes);
  return store && (*store == first || *store == second);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velmora-kill-loop FOLDER [KILLS]\n");
    return 2;
  }
  const fs::path folder = argv[1];
  const int kills = argc > 2 ? std::atoi(argv[2]) : 1000;
  const fs::path path = folder / "projects.json";
  fs::create_directories(folder);
  fs::remove(path);

  const Store first{{"projects", projectsValue("First")}};
  const Store second{{"projects", projectsValue("Second")}};
  const std::string firstText = velmora::storage::formatStore(first);
  const std::string secondText = velmora::storage::formatStore(second);
  std::printf("file size: %zu bytes\n", firstText.size());

  std::mt19937 random{std::random_device{}()};
  // A save of this file takes a few milliseconds; the kills land anywhere in one or a few.
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  int torn = 0;
  int leftByKills = 0;
  int leftAfterOpen = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) saveForever(path, firstText, secondText);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    if (!holdsOneOf(path, first, second)) ++torn;
    leftByKills += countTemporaries(path);
    static_cast<void>(velmora::storage::openStoreFile(path));  // what the next start does
    leftAfterOpen += countTemporaries(path);
  }
  std::printf("kills: %d\ntorn files: %d\ntemporary files left by the kills: %d\n"
              "temporary files left after the next open: %d\n",
              kills, torn, leftByKills, leftAfterOpen);
  return torn == 0 && leftAfterOpen == 0 ? 0 : 1;
}
