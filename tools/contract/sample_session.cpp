/*
 * Runs the core on one io_context that turns only inside settle(), on the caller's thread. A
 * command goes in, settle() runs the handlers until it is quiet, and the push callback has by then
 * stored the newest state of each pushed view for state() to read. Each push is acknowledged from
 * a task of its own, not from inside the callback.
 */
#include "sample_session.hpp"

#include <boost/asio/post.hpp>
#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>
#include <utility>
#include <variant>

#include "core/view/click_guard.hpp"

namespace velmora::contract {
namespace {

using nlohmann::json;

// The random name keeps parallel runs apart; create_directories would accept an existing folder
// without complaint.
std::filesystem::path newDataFolder() {
  std::random_device random;
  auto folder = std::filesystem::temp_directory_path() /
                ("velmora-contract-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(folder);
  return folder;
}

// A settings file that cannot be read: the core sets it aside at start and shows a notice.
void writeUnreadableSettings(const std::filesystem::path& folder) {
  // The temporary stream closes at the end of the statement, so the text is on file before the
  // core starts.
  std::ofstream(folder / "settings.json") << "{ not json";
}

app::AppEnvironment sampleEnvironment(const std::filesystem::path& folder) {
  app::AppEnvironment environment;
  environment.dataFolder = folder;
  environment.preferredLanguages = {"en-GB"};
  environment.homepageUrl = "https://velmora.orbanet.eu/";
  environment.listLocalNetworks = [] {
    return net::LocalNetworksResult{std::vector<net::LocalNetwork>{
        {.interface = "eth0", .ip = "10.0.0.9", .netmask = "255.255.255.0", .prefixLen = 24}}};
  };
  environment.openUrl = [](std::string, app::OpenUrlDone done) { done(std::nullopt); };
  return environment;
}

}  // namespace

SampleSession::SampleSession() : m_folder(newDataFolder()) {
  writeUnreadableSettings(m_folder);
  m_core.emplace(
      m_context.get_executor(), sampleEnvironment(m_folder),
      [this](std::string_view view, std::uint64_t number, std::string state) {
        m_latest.insert_or_assign(std::string(view), m_taken.take(view, state));
        // As the page does once it has taken the state in.
        boost::asio::post(m_context, [this, view = std::string(view), number] {
          // The destructor runs the context once more after the core is gone, so a posted
          // acknowledgement can find it empty.
          if (!m_core) return;
          m_core->command("view.ack", json{{"view", view}, {"number", number}}.dump(),
                          [](bridge::CommandOutcome) {});
        });
      },
      app::AppTransports{storage::directStoreFileAccess(), m_household, m_clock});
  settle();
  send("app.ready");
}

// Pending work runs while the core still exists, leftover handlers run after it, and only then
// does the folder go.
SampleSession::~SampleSession() {
  settle();
  m_core.reset();
  settle();
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

void SampleSession::send(std::string_view command, const json& args) {
  std::optional<bridge::CommandOutcome> outcome;
  m_core->command(command, args.dump(),
                  [&outcome](bridge::CommandOutcome o) { outcome = std::move(o); });
  settle();
  if (!outcome) throw std::runtime_error("no answer to " + std::string(command));
  if (const auto* refusal = std::get_if<bridge::CommandRefusal>(&*outcome)) {
    throw std::runtime_error(std::string(command) + " was refused: " + refusal->text);
  }
}

// The next push of the view overwrites this value in place, so references to its members must not
// be used after another send().
const json& SampleSession::state(std::string_view view) const {
  const auto found = m_latest.find(view);
  if (found == m_latest.end()) throw std::runtime_error("no state of " + std::string(view));
  return found->second;
}

void SampleSession::waitBeforeTheNextClick() {
  m_clock->advance(view::CONFIRM_GUARD);
  settle();
}

// Runs until nothing more happens soon: the view pushes come at most one frame apart.
void SampleSession::settle() {
  // A context that ran out of work stays stopped, and without the restart run_one_for would return
  // 0 at once.
  m_context.restart();
  // The wait is in real time, not on the manual clock: three push intervals without a handler, or
  // no work left, end the loop.
  while (m_context.run_one_for(bridge::MIN_PUSH_INTERVAL * 3) > 0) {
  }
}

}  // namespace velmora::contract
