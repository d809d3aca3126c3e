// The keyring's own thread: answers in time or not at all, failures that stay failures, and an
// end that never waits for the keyring.
#include "core/auth/keyring_worker.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "../device/fake_device_http.hpp"

namespace velmora::auth {
namespace {

using namespace std::chrono_literals;
using device::test::start;

constexpr auto LIMIT = 100ms;

// A keyring whose lookups wait at a gate, as a locked keyring waits for the user at its unlock
// prompt, or throw; every other call answers at once.
class GatedKeyring final : public Keyring {
 public:
  KeyringLookup lookup(std::string_view mac) override {
    if (mac == "THROWS") throw std::runtime_error("the keyring broke");
    std::unique_lock lock(m_mutex);
    m_opened.wait(lock, [this] { return m_open; });
    return {KeyringStatus::Done, Credentials{"admin", "late"}};
  }
  KeyringStatus store(std::string_view, const Credentials&) override {
    return KeyringStatus::Done;
  }
  KeyringStatus remove(std::string_view mac) override {
    if (mac == "THROWS") throw std::runtime_error("the keyring broke");
    return KeyringStatus::Done;
  }

  void open() {
    {
      const std::lock_guard lock(m_mutex);
      m_open = true;
    }
    m_opened.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_opened;
  bool m_open = false;
};

class KeyringWorkerTest : public ::testing::Test {
 protected:
  // Whatever a test leaves waiting at the gate ends here, so that no test can hang.
  ~KeyringWorkerTest() override { keyring->open(); }

  boost::asio::io_context context;
  std::shared_ptr<GatedKeyring> keyring = std::make_shared<GatedKeyring>();
  std::unique_ptr<KeyringWorker> worker = std::make_unique<KeyringWorker>(keyring, LIMIT);
};

TEST_F(KeyringWorkerTest, ALookupThatIsNotAnsweredInTimeEndsAsTimedOut) {
  const auto began = std::chrono::steady_clock::now();
  const auto lookup = start(context, worker->lookup("A4CF12000001"));
  context.run_for(LIMIT + 2s);
  ASSERT_TRUE(lookup->finished) << "the lookup waited past its limit";
  EXPECT_EQ(lookup->value->status, KeyringStatus::TimedOut);
  EXPECT_TRUE(lookup->value->credentials.password.empty());
  EXPECT_GE(std::chrono::steady_clock::now() - began, LIMIT);

  // Once the keyring answers, the calls behind it run again.
  keyring->open();
  context.restart();
  const auto again = start(context, worker->lookup("A4CF12000001"));
  context.run_for(2s);
  ASSERT_TRUE(again->finished);
  EXPECT_EQ(again->value->status, KeyringStatus::Done);
}

TEST_F(KeyringWorkerTest, AKeyringCallThatThrowsFailsAndTheWorkerGoesOn) {
  keyring->open();
  const auto lookup = start(context, worker->lookup("THROWS"));
  const auto removal = start(context, worker->remove("THROWS"));
  const auto next = start(context, worker->remove("A4CF12000001"));
  context.run_for(2s);
  ASSERT_TRUE(lookup->finished && removal->finished && next->finished);
  EXPECT_EQ(lookup->value->status, KeyringStatus::Failed);
  EXPECT_EQ(*removal->value, KeyringStatus::Failed);
  EXPECT_EQ(*next->value, KeyringStatus::Done);
}

TEST_F(KeyringWorkerTest, TheWorkerEndsAtOnceWhileTheKeyringStillWaits) {
  const auto lookup = start(context, worker->lookup("A4CF12000001"));
  context.run_for(LIMIT + 2s);
  ASSERT_TRUE(lookup->finished);

  // The keyring still waits for the user; ending the program must not.
  auto ended = std::async(std::launch::async, [this] { worker.reset(); });
  const bool endedAtOnce = ended.wait_for(2s) == std::future_status::ready;
  keyring->open();
  ended.wait();
  EXPECT_TRUE(endedAtOnce);
}

}  // namespace
}  // namespace velmora::auth
