#include "shell/core_host.hpp"

#include <boost/asio/post.hpp>
#include <future>
#include <iostream>
#include <memory>
#include <utility>

#include "core/text/wipe.hpp"
#include "shell/gtk_thread.hpp"

namespace velmora::shell {

CoreHost::CoreHost(app::AppEnvironment environment, PushHandler onPush) {
  m_runner.start();
  // The core is created on its own thread, like everything that touches it.
  boost::asio::post(m_runner.context(), [this, environment = std::move(environment),
                                         onPush = std::move(onPush)]() mutable {
    auto waiting = std::make_shared<LatestPushes>();
    auto push = [onPush = std::move(onPush), waiting](std::string_view view, std::uint64_t number,
                                                      std::string state) {
      if (!waiting->offer({std::string(view), number, std::move(state)})) return;
      runOnGtkThread([onPush, waiting, view = std::string(view)] {
        if (auto latest = waiting->take(view)) onPush(std::move(*latest));
      });
    };
    m_core = std::make_unique<app::AppCore>(m_runner.executor(), std::move(environment),
                                            std::move(push));
  });
}

CoreHost::~CoreHost() {
  if (!m_stopped) {
    stop(std::chrono::milliseconds(0));
  }
}

void CoreHost::receive(std::string message, std::function<void(bridge::CommandOutcome)> reply) {
  boost::asio::post(
      m_runner.context(), [this, message = std::move(message), reply = std::move(reply)]() mutable {
        m_core->receive(message, [reply = std::move(reply)](bridge::CommandOutcome outcome) {
          runOnGtkThread(
              [reply, outcome = std::move(outcome)]() mutable { reply(std::move(outcome)); });
        });
        // The message may carry a password (sign-in); the core has read it.
        text::wipe(message);
      });
}

void CoreHost::whenStarted(std::function<void(std::string statesJson)> done) {
  boost::asio::post(m_runner.context(), [this, done = std::move(done)]() mutable {
    m_core->whenStarted([done = std::move(done)](std::string states) {
      runOnGtkThread([done, states = std::move(states)]() mutable { done(std::move(states)); });
    });
  });
}

void CoreHost::stop(std::chrono::milliseconds limit) {
  if (m_stopped) {
    return;
  }
  m_stopped = true;
  std::promise<void> finished;
  boost::asio::post(m_runner.context(), [this, limit, &finished] {
    m_core->finish(limit, [this, &finished] {
      m_core.reset();
      // Tasks of the services (a status request, a store read) may still be queued; with the
      // services gone, none of them may run again.
      m_runner.stop();
      finished.set_value();
    });
  });
  // The limit bounds the core's own wait; a little more covers the posting around it.
  if (finished.get_future().wait_for(limit + std::chrono::seconds(1)) !=
      std::future_status::ready) {
    std::cerr << "velmora: the core did not finish in time\n";
  }
  m_runner.stop();
  m_runner.join();
}

}  // namespace velmora::shell
