#pragma once

// The project service on a real data folder, with the loop and the storage around it.

#include <boost/asio/io_context.hpp>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "../storage/store_test_support.hpp"
#include "core/project/project_service.hpp"

namespace velmora::project::testing {

namespace asio = boost::asio;
namespace fs = std::filesystem;
using nlohmann::json;
using storage::testing::readText;
using storage::testing::RecordingStoreAccess;
using storage::testing::TemporaryFolder;
using storage::testing::writeText;

inline const std::string MAC1 = "AABBCCDDEE01";
inline const std::string MAC2 = "AABBCCDDEE02";

// Two projects; "p1" is active and holds two devices, a room, a category and assignments of
// every kind, "p2" holds nothing.
inline const std::string STORED =
    R"({"projects": {"version": 1, "activeProjectId": "p1", "projects": [
  {"id": "p1", "name": "Home",
   "rooms": [{"id": "r1", "name": "Kitchen"}], "categories": [{"id": "c1", "name": "Light"}],
   "devices": [
     {"mac": "AABBCCDDEE01", "ip": "192.168.1.10", "generation": 2, "model": "SNSW-102P16EU",
      "vendorId": "other", "name": "Plug", "authEnabled": false, "firmware": "1.0",
      "channelIds": [0, 1]},
     {"mac": "AABBCCDDEE02", "ip": "192.168.1.11", "generation": 1, "model": "SHPLG-S",
      "vendorId": "shelly", "name": null, "authEnabled": false, "firmware": null,
      "channelIds": [0]}],
   "assignments": {
     "AABBCCDDEE01": {"name": "Whole", "categoryId": null, "roomId": null},
     "AABBCCDDEE01:0": {"name": "", "categoryId": null, "roomId": "r1"},
     "AABBCCDDEE01:1": {"name": "Lamp", "categoryId": "c1", "roomId": "r1"},
     "AABBCCDDEE02:0": {"name": "Other", "categoryId": null, "roomId": "r1"},
     "AABBCCDDEE03:0": {"name": " ", "categoryId": null, "roomId": null}}},
  {"id": "p2", "name": "Garage", "rooms": [], "categories": [], "devices": [], "assignments": {}}
]}})";

inline device::DiscoveredDevice discovered(const std::string& mac,
                                           const std::string& ip = "192.168.1.10") {
  return {.ip = ip,
          .generation = 2,
          .model = "SNSW-102P16EU",
          .mac = mac,
          .name = "Plug",
          .authEnabled = false,
          .firmware = "1.0"};
}

// A data folder, the loop, the storage and the project service, started on a given file.
class Harness {
 public:
  explicit Harness(const std::optional<std::string>& storedText = STORED) {
    fs::create_directories(dataFolder());
    if (storedText) writeText(file(), *storedText);
  }

  fs::path dataFolder() const { return m_folder.path() / "data"; }
  fs::path file() const { return dataFolder() / "projects.json"; }

  // Creates the service without letting its read run yet.
  ProjectService& create() {
    m_projects = std::make_unique<ProjectService>(m_context.get_executor(), m_storage);
    return *m_projects;
  }
  ProjectService& start() {
    create();
    run();
    EXPECT_TRUE(m_projects->isReady());
    return *m_projects;
  }

  void run() {
    m_context.restart();
    m_context.run();
  }

  // The project data as it stands in the file.
  json stored() const { return json::parse(readText(file())).at("projects"); }
  std::size_t saves() const { return m_access->saved.size(); }

  RecordingStoreAccess& access() { return *m_access; }
  asio::io_context& context() { return m_context; }

 private:
  TemporaryFolder m_folder;
  asio::io_context m_context;
  std::shared_ptr<RecordingStoreAccess> m_access = std::make_shared<RecordingStoreAccess>();
  storage::StorageService m_storage{m_context.get_executor(), dataFolder(), m_access};
  std::unique_ptr<ProjectService> m_projects;
};

inline const Project& active(const ProjectService& service) {
  const auto project = service.activeProject();
  if (!project) throw std::runtime_error("no active project");
  return *project;
}

}  // namespace velmora::project::testing
