#pragma once

#include <boost/asio/io_context.hpp>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/taken_states.hpp"
#include "core/app/app_core.hpp"
#include "loop/manual_clock.hpp"
#include "sample_household.hpp"

namespace velmora::contract {

// The program's core as the window runs it, on simulated devices and a data folder of its own,
// driven by commands as the page sends them. It keeps every view's state as the page holds it
// after the pushes: the keyed pushes taken in and their rows put back into the head.
class SampleSession {
 public:
  SampleSession();
  SampleSession(const SampleSession&) = delete;
  SampleSession& operator=(const SampleSession&) = delete;
  ~SampleSession();

  [[nodiscard]] const bridge::CommandTable& commands() const { return m_core->commands(); }

  // Sends a command and runs until its outcome has been pushed; a refusal is an error, since
  // the samples are meant to show what the commands lead to.
  void send(std::string_view command, const nlohmann::json& args = nlohmann::json::object());

  // The state of `view` as the page renders it now.
  [[nodiscard]] const nlohmann::json& state(std::string_view view) const;

  // Moves the core's clock past the guard against double-clicks, so that a second click counts.
  void waitBeforeTheNextClick();

  SampleHousehold& household() { return *m_household; }

 private:
  void settle();

  std::filesystem::path m_folder;
  boost::asio::io_context m_context;
  std::shared_ptr<SampleHousehold> m_household = std::make_shared<SampleHousehold>();
  std::shared_ptr<loop::testing::ManualClock> m_clock =
      std::make_shared<loop::testing::ManualClock>();
  app::test::TakenStates m_taken;
  std::map<std::string, nlohmann::json, std::less<>> m_latest;
  std::optional<app::AppCore> m_core;
};

}  // namespace velmora::contract
