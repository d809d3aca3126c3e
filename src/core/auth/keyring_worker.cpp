#include "core/auth/keyring_worker.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace velmora::auth {

// The calls that wait for the keyring's thread. Closing it drops them and ends the thread after
// the call under way, if any; from then on no answer is handed to the core loop, which may be
// gone by the time a keyring prompt is answered.
class KeyringWorker::Queue {
 public:
  using Job = std::function<void(Queue&)>;

  void push(Job job) {
    {
      const std::lock_guard lock(m_mutex);
      if (m_closed) return;
      m_jobs.push_back(std::move(job));
    }
    m_ready.notify_one();
  }

  // The next call, waiting for one; none once the queue is closed.
  std::optional<Job> next() {
    std::unique_lock lock(m_mutex);
    m_ready.wait(lock, [this] { return m_closed || !m_jobs.empty(); });
    if (m_closed) return std::nullopt;
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    return job;
  }

  void close() {
    std::deque<Job> dropped;
    {
      const std::lock_guard lock(m_mutex);
      m_closed = true;
      dropped.swap(m_jobs);
    }
    m_ready.notify_one();
  }

  // Runs deliver unless the queue is closed. Under the lock: once close() has returned, nothing
  // is delivered any more.
  void deliver(const std::function<void()>& deliver) {
    const std::lock_guard lock(m_mutex);
    if (!m_closed) deliver();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<Job> m_jobs;
  bool m_closed = false;
};

// Named rather than file-local: the frames of the coroutines below hold these types, and a frame
// may not hold a file-local type.
namespace keyring_calls {

using Clock = boost::asio::steady_timer::clock_type;

// Where the answer of one call waits on the core loop. Only the loop touches it; the keyring's
// thread holds no more than a weak reference and posts the answer to the loop.
template <class Result>
struct Answer {
  explicit Answer(boost::asio::any_io_executor executor) : timer(std::move(executor)) {}
  boost::asio::steady_timer timer;
  std::optional<Result> result;
};

template <class Result>
KeyringWorker::Queue::Job jobFor(std::shared_ptr<Keyring> keyring,
                                 std::function<Result(Keyring&)> call, Result failed,
                                 boost::asio::any_io_executor executor,
                                 std::weak_ptr<Answer<Result>> answer) {
  return [keyring = std::move(keyring), call = std::move(call), failed = std::move(failed),
          executor = std::move(executor),
          answer = std::move(answer)](KeyringWorker::Queue& queue) mutable {
    Result result = std::move(failed);
    try {
      result = call(*keyring);
    } catch (...) {
      // A keyring that throws has failed this call; it must not end the program.
    }
    queue.deliver([&] {
      boost::asio::post(executor, [answer, result = std::move(result)]() mutable {
        if (const auto waiting = answer.lock()) {
          waiting->result = std::move(result);
          waiting->timer.cancel();
        }
      });
    });
  };
}

// How long a call may wait for its answer, and what it answers when that time has passed.
template <class Result>
struct TimeLimit {
  std::chrono::milliseconds limit;
  Result late;
};

// Hands call to the keyring's thread and waits for its answer, within the time limit if there
// is one; failed is the answer of a call that threw.
template <class Result>
boost::asio::awaitable<Result> callOnWorker(std::shared_ptr<KeyringWorker::Queue> queue,
                                            std::shared_ptr<Keyring> keyring,
                                            std::function<Result(Keyring&)> call, Result failed,
                                            std::optional<TimeLimit<Result>> limit) {
  const auto executor = co_await boost::asio::this_coro::executor;
  const auto answer = std::make_shared<Answer<Result>>(executor);
  answer->timer.expires_at(limit ? Clock::now() + limit->limit : Clock::time_point::max());
  queue->push(jobFor<Result>(std::move(keyring), std::move(call), failed, executor, answer));
  (void)co_await answer->timer.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable));
  if (answer->result) co_return std::move(*answer->result);
  // The time limit ends the wait without an answer; nothing else cancels the timer.
  co_return limit ? std::move(limit->late) : std::move(failed);
}

void runJobs(const std::shared_ptr<KeyringWorker::Queue>& queue) {
  while (auto job = queue->next()) (*job)(*queue);
}

// Without a keyring there is nothing to wait for. No parameters: the results are built inside.
boost::asio::awaitable<KeyringLookup> lookupFailed() {
  co_return KeyringLookup{KeyringStatus::Failed, {}};
}

boost::asio::awaitable<KeyringStatus> callFailed() { co_return KeyringStatus::Failed; }

}  // namespace keyring_calls

using keyring_calls::callFailed;
using keyring_calls::callOnWorker;
using keyring_calls::lookupFailed;
using keyring_calls::runJobs;
using keyring_calls::TimeLimit;

KeyringWorker::KeyringWorker(std::shared_ptr<Keyring> keyring,
                             std::chrono::milliseconds lookupLimit)
    : m_keyring(std::move(keyring)),
      m_lookupLimit(lookupLimit),
      m_queue(std::make_shared<Queue>()) {
  // Detached: a keyring call may wait for the user at an unlock prompt for as long as the user
  // likes, and the program must be able to end meanwhile. The thread holds what it needs.
  std::thread([queue = m_queue] { runJobs(queue); }).detach();
}

KeyringWorker::~KeyringWorker() { m_queue->close(); }

boost::asio::awaitable<KeyringLookup> KeyringWorker::lookup(std::string mac) {
  if (!m_keyring) return lookupFailed();
  return callOnWorker<KeyringLookup>(
      m_queue, m_keyring,
      [mac = std::move(mac)](Keyring& keyring) { return keyring.lookup(mac); },
      KeyringLookup{KeyringStatus::Failed, {}},
      TimeLimit<KeyringLookup>{m_lookupLimit, KeyringLookup{KeyringStatus::TimedOut, {}}});
}

boost::asio::awaitable<KeyringStatus> KeyringWorker::store(std::string mac,
                                                           Credentials credentials) {
  if (!m_keyring) return callFailed();
  return callOnWorker<KeyringStatus>(
      m_queue, m_keyring,
      [mac = std::move(mac), credentials = std::move(credentials)](Keyring& keyring) {
        return keyring.store(mac, credentials);
      },
      KeyringStatus::Failed, std::nullopt);
}

boost::asio::awaitable<KeyringStatus> KeyringWorker::remove(std::string mac) {
  if (!m_keyring) return callFailed();
  return callOnWorker<KeyringStatus>(
      m_queue, m_keyring, [mac = std::move(mac)](Keyring& keyring) { return keyring.remove(mac); },
      KeyringStatus::Failed, std::nullopt);
}

}  // namespace velmora::auth
