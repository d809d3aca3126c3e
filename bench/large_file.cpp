// Measures the memory that a large projects.json costs the core: the peak while the program
// starts with it, and the peak after one change has been saved, each against the file's size.
//
//   velmora-large-file make FOLDER MEGABYTES [one]   writes FOLDER/projects.json of about that
//                                                    size: many projects, or with "one" a
//                                                    single project that holds every device
//   velmora-large-file measure FOLDER                starts the core on FOLDER and prints peaks
//
// The two steps run as two processes, so that making the file does not count in the peak.

#include <sys/resource.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/app/app_core.hpp"
#include "projects_file.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;

// Peak resident memory of this process so far, in bytes.
long peakBytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024L;
}

project::Project makeProject(int number, int devices) {
  project::Project made{.id = "p" + std::to_string(number),
                        .name = "Project " + std::to_string(number)};
  made.rooms = {{"r1", "Kitchen"}, {"r2", "Living room"}, {"r3", "Garage"}};
  made.categories = {{"c1", "Light"}, {"c2", "Heating"}};
  for (int d = 0; d < devices; ++d) {
    char mac[24];
    std::snprintf(mac, sizeof mac, "A8%05X%05X", static_cast<unsigned>(number) & 0xFFFFF,
                  static_cast<unsigned>(d) & 0xFFFFF);
    made.devices.push_back(
        {.mac = mac,
         .ip = "192.168." + std::to_string(d / 250) + "." + std::to_string(d % 250 + 2),
         .generation = 2,
         .model = "SNSW-102P16EU",
         .vendorId = "shelly",
         .name = "Switch " + std::to_string(d),
         .authEnabled = false,
         .firmware = "20231107-164738/1.0.8-g8c7bb8d",
         .channelIds = {0, 1}});
    for (int channel = 0; channel < 2; ++channel) {
      made.assignments[std::string{mac} + ":" + std::to_string(channel)] = {
          .name = "Lamp " + std::to_string(d) + "." + std::to_string(channel),
          .categoryId = "c1",
          .roomId = "r" + std::to_string(d % 3 + 1)};
    }
  }
  return made;
}

int make(const fs::path& folder, double megabytes, bool oneProject) {
  // About 700 bytes of file per device with its two named channels.
  const auto devices = static_cast<int>(megabytes * 1e6 / 700);
  project::ProjectFile file;
  if (oneProject) {
    file.projects.push_back(std::make_shared<const project::Project>(makeProject(0, devices)));
  } else {
    for (int p = 0; p * 100 < devices; ++p) {
      file.projects.push_back(std::make_shared<const project::Project>(makeProject(p, 100)));
    }
  }
  file.activeProjectId = "p0";
  const auto bytes = bench::writeProjectsFile(folder, file);
  std::printf("wrote %s: %.1f MB, %zu projects\n", (folder / "projects.json").c_str(),
              static_cast<double>(bytes) / 1e6, file.projects.size());
  return 0;
}

// No network: every device request fails at once.
class NoDevices final : public device::DeviceHttp {
 public:
  boost::asio::awaitable<http::HttpResult<std::unique_ptr<device::DeviceReply>>> get(
      net::Ipv4Address, std::string, std::chrono::milliseconds, std::string) override {
    co_return http::HttpError{http::HttpErrorCode::ConnectFailed, std::nullopt};
  }
};

void runFor(boost::asio::io_context& context, std::chrono::milliseconds time) {
  context.restart();
  context.run_for(time);
}

int measure(const fs::path& folder) {
  const auto fileBytes = static_cast<double>(fs::file_size(folder / "projects.json"));
  const long before = peakBytes();
  boost::asio::io_context context;
  app::AppEnvironment environment;
  environment.dataFolder = folder;
  environment.preferredLanguages = {"en"};
  std::optional<app::AppCore> core;
  // Every push is acknowledged once handed over, as the page does once it has applied it: the
  // core then sends what changed rather than whole states again.
  core.emplace(
      context.get_executor(), environment,
      [&context, &core](std::string_view view, std::uint64_t number, std::string) {
        boost::asio::post(context, [&core, view = std::string(view), number] {
          core->command("view.ack",
                        "{\"view\": \"" + view + "\", \"number\": " + std::to_string(number) + "}",
                        [](bridge::CommandOutcome) {});
        });
      },
      app::AppTransports{storage::directStoreFileAccess(), std::make_shared<NoDevices>()});
  core->command("app.ready", "{}", [](bridge::CommandOutcome) {});
  runFor(context, std::chrono::milliseconds(3000));
  const long loaded = peakBytes();

  // One change, as the user makes it on the project page, and its save.
  bool done = false;
  core->command("project.addRoom", R"({"value": "Attic", "seq": 1})",
                [](bridge::CommandOutcome) {});
  core->finish(std::chrono::seconds(60), [&done] { done = true; });
  while (!done) runFor(context, std::chrono::milliseconds(100));
  const long saved = peakBytes();

  const auto ratio = [&](long peak) { return static_cast<double>(peak - before) / fileBytes; };
  std::printf("file: %.1f MB\n", fileBytes / 1e6);
  std::printf("peak at start:          %7.1f MB above the empty process (%.2f x the file)\n",
              static_cast<double>(loaded - before) / 1e6, ratio(loaded));
  std::printf("peak after one save:    %7.1f MB above the empty process (%.2f x the file)\n",
              static_cast<double>(saved - before) / 1e6, ratio(saved));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string step = argc > 2 ? argv[1] : "";
  if (step == "make" && argc > 3) {
    return make(argv[2], std::atof(argv[3]), argc > 4 && std::string{argv[4]} == "one");
  }
  if (step == "measure") return measure(argv[2]);
  std::fprintf(stderr, "usage: velmora-large-file make FOLDER MEGABYTES [one] | measure FOLDER\n");
  return 2;
}
