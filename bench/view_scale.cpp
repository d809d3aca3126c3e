// Measures what the project page costs the core as a project grows: the bytes pushed to the page
// and the core's processor time for the page's first state, for one device's state change and
// for one keystroke in a channel's name field.
//
//   velmora-view-scale DEVICES FOLDER     writes FOLDER/projects.json with DEVICES devices (half
//                                         of each generation, 30 rooms, 15 categories), starts
//                                         the core on it with every device simulated in-process,
//                                         and prints one line:
//     view-scale DEVICES first=<bytes>B/<ms>ms change=<bytes>B/<ms>ms keystroke=<bytes>B/<ms>ms
//
// The processor time is the thread's own, from the action to the push it leads to: the device's
// reply, the page's rebuild and the push's text. The page's own time is measured in the page.

#include <time.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/app/app_core.hpp"
#include "core/net/ipv4.hpp"
#include "devsim/in_process_device_http.hpp"
#include "projects_file.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;
using nlohmann::json;

constexpr int ROOMS = 30;
constexpr int CATEGORIES = 15;

double threadMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct SimulatedSwitch {
  std::string ip;
  std::string mac;
  int generation;
};

std::vector<SimulatedSwitch> switches(int count) {
  std::vector<SimulatedSwitch> list;
  for (int d = 0; d < count; ++d) {
    char mac[16];
    std::snprintf(mac, sizeof mac, "A80%09X", static_cast<unsigned>(d));
    list.push_back({"10." + std::to_string(d / 250) + "." + std::to_string(d % 250) + ".2", mac,
                    d % 2 == 0 ? 1 : 2});
  }
  return list;
}

// GCC 12 takes "literal" + std::string for an overlapping copy (-Wrestrict); appending is the
// same text without the false alarm.
std::string numbered(std::string prefix, int number) {
  prefix += std::to_string(number);
  return prefix;
}

project::Project makeProject(const std::vector<SimulatedSwitch>& devices) {
  project::Project made{.id = "p1", .name = "Scale"};
  for (int r = 0; r < ROOMS; ++r) made.rooms.push_back({numbered("r", r), numbered("Room ", r)});
  for (int c = 0; c < CATEGORIES; ++c) {
    made.categories.push_back({numbered("c", c), numbered("Category ", c)});
  }
  int index = 0;
  for (const auto& device : devices) {
    const bool first = device.generation == 1;
    made.devices.push_back({.mac = device.mac,
                            .ip = device.ip,
                            .generation = static_cast<double>(device.generation),
                            .model = first ? "SHSW-25" : "SNSW-102P16EU",
                            .vendorId = "shelly",
                            .name = numbered("Device ", index),
                            .authEnabled = false,
                            .firmware = "1.0.0",
                            .channelIds = {0, 1}});
    for (int channel = 0; channel < 2; ++channel) {
      made.assignments[device.mac + ":" + std::to_string(channel)] = {
          .name = numbered(numbered("Lamp ", index) + ".", channel),
          .categoryId = numbered("c", index % CATEGORIES),
          .roomId = numbered("r", index % ROOMS)};
    }
    ++index;
  }
  return made;
}

void writeProjects(const fs::path& folder, const project::Project& made) {
  project::ProjectFile file;
  file.projects.push_back(std::make_shared<const project::Project>(made));
  file.activeProjectId = made.id;
  bench::writeProjectsFile(folder, file);
}

// Every device answers in-process and at once, as the simulator's device of that address.
std::shared_ptr<devsim::InProcessDeviceHttp> simulatedHousehold(
    const std::vector<SimulatedSwitch>& devices) {
  auto household = std::make_shared<devsim::InProcessDeviceHttp>();
  for (const auto& device : devices) {
    household->add(json{{"ip", device.ip},
                        {"gen", device.generation},
                        {"model", device.generation == 1 ? "SHSW-25" : "SNSW-102P16EU"},
                        {"mac", device.mac},
                        {"switches", {false, true}}});
  }
  return household;
}

struct Push {
  std::uint64_t number = 0;
  std::string text;
};

struct Figure {
  std::size_t bytes = 0;
  double milliseconds = 0;
};

class Bench {
 public:
  Bench(const fs::path& folder, std::shared_ptr<devsim::InProcessDeviceHttp> household)
      : m_household(std::move(household)) {
    app::AppEnvironment environment;
    environment.dataFolder = folder;
    environment.preferredLanguages = {"en"};
    m_core.emplace(
        m_context.get_executor(), environment,
        [this](std::string_view view, std::uint64_t number, std::string text) {
          if (view == "project") m_pushes.push_back({number, std::move(text)});
        },
        app::AppTransports{storage::directStoreFileAccess(), m_household});
  }

  // Starts the page and lets every device's first read end.
  void start() {
    command("app.ready", "{}");
    command("root.selectTab", R"({"tab": "project"})");
    for (int round = 0; round < 50; ++round) {
      settle();
      acknowledgeAll();
    }
    m_pushes.clear();
  }

  // The push that an action leads to, with the processor time from the action to it.
  template <typename Action>
  Figure measure(Action action) {
    acknowledgeAll();
    m_pushes.clear();
    const double before = threadMilliseconds();
    action();
    while (m_pushes.empty()) {
      m_context.restart();
      m_context.run_one_for(std::chrono::milliseconds(50));
    }
    const double spent = threadMilliseconds() - before;
    return {m_pushes.back().text.size(), spent};
  }

  Figure firstState() {
    return measure([this] { command("app.ready", "{}"); });
  }

  void command(const std::string& name, const std::string& args) {
    m_core->command(name, args, [](bridge::CommandOutcome) {});
  }

  void acknowledgeAll() {
    for (const auto& push : m_pushes) {
      command("view.ack",
              json{{"view", "project"}, {"number", push.number}}.dump());
    }
    settle();
  }

  void settle() {
    m_context.restart();
    m_context.run_for(std::chrono::milliseconds(40));
  }

  std::string lastText() const { return m_pushes.empty() ? std::string() : m_pushes.back().text; }

  std::shared_ptr<devsim::InProcessDeviceHttp> household() const { return m_household; }

 private:
  boost::asio::io_context m_context;
  std::shared_ptr<devsim::InProcessDeviceHttp> m_household;
  std::optional<app::AppCore> m_core;
  std::vector<Push> m_pushes;
};

// The id of a row in a pushed text, whichever form the push has.
std::optional<std::string> firstRowId(const json& value) {
  if (value.is_object()) {
    if (value.contains("id") && value.contains("editor")) return value["id"].get<std::string>();
    for (const auto& [key, member] : value.items()) {
      if (auto found = firstRowId(member)) return found;
    }
  } else if (value.is_array()) {
    for (const auto& member : value) {
      if (auto found = firstRowId(member)) return found;
    }
  }
  return std::nullopt;
}

void print(const char* name, const Figure& figure) {
  std::printf(" %s=%zuB/%.2fms", name, figure.bytes, figure.milliseconds);
}

int run(int count, const fs::path& folder) {
  const auto devices = switches(count);
  writeProjects(folder, makeProject(devices));
  Bench bench(folder, simulatedHousehold(devices));
  bench.start();

  const auto first = bench.firstState();
  const auto rowId = firstRowId(json::parse(bench.lastText()));
  if (!rowId) {
    std::fprintf(stderr, "view-scale: the page shows no row\n");
    return 1;
  }
  // The row's device switched at the wall, read again on the user's retry. Row ids are
  // "<n>/<MAC>:<channel>".
  const auto mac = rowId->substr(rowId->find('/') + 1, 12);
  std::string ip;
  for (const auto& device : devices) {
    if (device.mac == mac) ip = device.ip;
  }
  const auto change = bench.measure([&] {
    if (!bench.household()->at(ip).setSwitch(0, true)) throw std::runtime_error("no channel 0");
    bench.command("project.retry", json{{"row", *rowId}}.dump());
  });
  const auto keystroke = bench.measure([&] {
    bench.command("project.setName", json{{"row", *rowId}, {"value", "Lamp 0.0x"}, {"seq", 1}}.dump());
  });

  std::printf("view-scale %d", count);
  print("first", first);
  print("change", change);
  print("keystroke", keystroke);
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmora-view-scale DEVICES FOLDER\n");
    return 2;
  }
  return run(std::atoi(argv[1]), argv[2]);
}
