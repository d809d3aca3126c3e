// Signing in from a row: the form, the password's way into memory and the keyring, and back out.
#include "core/view/sign_in/sign_in_forms.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <memory>
#include <string>

#include "../device/fake_device_http.hpp"
#include "devsim/in_process_device_http.hpp"
#include "core/i18n/messages.hpp"
#include "core/i18n/translator.hpp"
#include "core/view/sign_in/sign_in_state.hpp"
#include "fake_keyring.hpp"

namespace velmora::view {
namespace {

using device::test::runToEnd;

device::DiscoveredDevice protectedDevice(const std::string& ip, double generation,
                                         const std::string& mac) {
  return device::DiscoveredDevice{.ip = ip,
                                  .generation = generation,
                                  .model = generation == 1 ? "SHSW-1" : "SNSW-001P16EU",
                                  .mac = mac,
                                  .name = generation == 1 ? std::nullopt
                                                          : std::optional<std::string>("Rack"),
                                  .authEnabled = true,
                                  .firmware = {}};
}

// English texts, so that the states read like the page.
std::string english(i18n::MessageKey key, const i18n::MessageParams& params) {
  std::string text(i18n::messageText(i18n::Language::En, key));
  for (const auto& [name, value] : params) {
    // Only the first occurrence of each placeholder is filled in. The 2 added to the length covers
    // the braces: for a parameter called "max", five characters are replaced. A parameter the text
    // does not mention is skipped, since replacing at npos would throw.
    const auto at = text.find("{" + name + "}");
    if (at != std::string::npos) text.replace(at, name.size() + 2, value);
  }
  return text;
}

// Short, so that a test of a keyring that does not answer does not wait long.
constexpr std::chrono::milliseconds KEYRING_LIMIT{1000};

// Every test gets its own devices, keyring, store and forms. Tests act through signIn and the
// coroutines run to their end, then check the result in three places: the state in the store, the
// entry in the keyring and the JSON of the row.
class SignInFormsTest : public ::testing::Test {
 protected:
  // A lookup still waiting at the end of a test must not hold up the next.
  ~SignInFormsTest() override { keyring->answerLookups(); }

  // Address, generation, model and MAC must agree with the constants first and later below,
  // because requests go by address and states by MAC. The passwords here are the ones the devices
  // accept.
  SignInFormsTest() {
    http->add(R"({"ip": "10.0.0.1", "gen": 1, "model": "SHSW-1", "mac": "A4CF12000001",
                  "password": "kettle", "switches": [false]})");
    http->add(R"({"ip": "10.0.0.2", "gen": 2, "model": "SNSW-001P16EU", "mac": "A8032A000002",
                  "password": "s3cret", "switches": [true]})");
  }

  // Returns only when the coroutine has finished, so the checks after it see the final state. No
  // form has to be open. The remember argument is independent of the form's tick box: a test that
  // clears the box must pass false here as well.
  void signIn(const device::DiscoveredDevice& device, std::string user, std::string password,
              bool remember = true) {
    runToEnd(context, forms.signIn(device, std::move(user), auth::Secret(std::move(password)), remember,
                                   refresh));
  }
  // The sign-in part of the device's row, as the page would get it.
  nlohmann::json rowState(const device::DiscoveredDevice& device) const {
    // State and form are both found by MAC, not by address. Two devices claiming the same MAC
    // therefore share them, which the impostor test relies on.
    view::DeviceRow row;
    row.device = device;
    row.state = store.stateFor(device.mac);
    return signInState(row, forms, english);
  }

  // The order of these members matters: each is built from ones declared above it, and they are
  // destroyed in reverse. The store reads passwords from the memory owned by credentials, so what
  // a sign-in or a recall puts there is what the next loadStatus uses.
  boost::asio::io_context context;
  std::shared_ptr<devsim::InProcessDeviceHttp> http =
      std::make_shared<devsim::InProcessDeviceHttp>();
  // Shared with the credential service, so a test can fill, break or hold the very keyring the
  // service talks to.
  std::shared_ptr<test::FakeKeyring> keyring = std::make_shared<test::FakeKeyring>();
  device::DeviceControl control{http};
  auth::CredentialService credentials{keyring, KEYRING_LIMIT};
  device::DeviceStateStore store{control, credentials.memory()};
  SignInForms forms{credentials, store};
  RefreshDevice refresh = [this](device::DiscoveredDevice device) {
    return store.loadStatus(std::move(device));
  };

  const device::DiscoveredDevice first = protectedDevice("10.0.0.1", 1, "A4CF12000001");
  const device::DiscoveredDevice later = protectedDevice("10.0.0.2", 2, "A8032A000002");
};

TEST_F(SignInFormsTest, ALockedRowOffersSignInAndTheFormAsksWhatTheGenerationNeeds) {
  // Read once with no password known, which leaves the row locked before anything is opened.
  runToEnd(context, store.loadStatus(first));
  EXPECT_EQ(rowState(first)["offer"]["text"], "Sign in");
  EXPECT_EQ(rowState(first)["form"], nullptr);

  forms.open(first);
  const auto form = rowState(first)["form"];
  // The offer and the open form exclude each other: a row shows one or the other.
  EXPECT_EQ(rowState(first)["offer"], nullptr);
  EXPECT_EQ(form["user"]["field"]["value"], "admin");
  EXPECT_EQ(form["label"], "Sign in to 10.0.0.1");
  EXPECT_EQ(form["remember"]["checked"], true);
  EXPECT_EQ(form["submit"]["text"], "Sign in");
  EXPECT_EQ(form.dump().find("kettle"), std::string::npos);

  forms.open(later);
  EXPECT_EQ(rowState(later)["form"]["user"], nullptr) << "later generations know admin only";
  EXPECT_EQ(rowState(later)["form"]["label"], "Sign in to Rack");
  forms.cancel(later.mac);
  EXPECT_EQ(rowState(later)["form"], nullptr);
}

TEST_F(SignInFormsTest, TheRightPasswordIsKeptInMemoryAndTheKeyring) {
  forms.open(later);
  // The user name given here has no effect for this generation; the entry checked below is stored
  // under "admin".
  signIn(later, "ignored", "s3cret");
  // Switch 0 is on, as the simulated device was set up with "switches": [true].
  EXPECT_EQ(store.stateFor(later.mac).status, (device::DeviceStatus{{{0, true}}, {}}));
  EXPECT_EQ(forms.formFor(later.mac), nullptr);
  EXPECT_EQ(keyring->entry(later.mac),
            (auth::Credentials{"admin", "s3cret", auth::AuthScheme::Digest}));
  EXPECT_EQ(rowState(later)["forget"]["text"], "Forget password");
  EXPECT_EQ(rowState(later)["offer"], nullptr);
  EXPECT_EQ(rowState(later)["notice"], "");
  // The whole row is searched as text, so the password would be found in whichever field it
  // slipped into, even now that memory and keyring both hold it.
  EXPECT_EQ(rowState(later).dump().find("s3cret"), std::string::npos);
}

TEST_F(SignInFormsTest, AWrongPasswordKeepsTheFormAndStoresNothing) {
  forms.open(first);
  signIn(first, "admin", "kettel");
  EXPECT_EQ(store.stateFor(first.mac).error, (device::DeviceStateError{"wrongPassword", {}}));
  // Must stop the test when the form is gone, because the next line dereferences the pointer.
  ASSERT_NE(forms.formFor(first.mac), nullptr);
  EXPECT_FALSE(forms.formFor(first.mac)->busy);
  EXPECT_FALSE(forms.passwordKnown(first.mac));
  EXPECT_EQ(keyring->entry(first.mac), std::nullopt);
  EXPECT_EQ(rowState(first)["forget"], nullptr);

  // A user name with a colon is refused by the form itself; nothing is sent.
  http->sent.clear();
  signIn(first, "ad:min", "kettle");
  EXPECT_TRUE(http->sent.empty());
  EXPECT_EQ(rowState(first)["form"]["problem"],
            "The user name must not be empty or contain a colon.");

  // The same form is used a third time: neither the device's refusal nor the form's own may block
  // a later correct try.
  signIn(first, "admin", "kettle");
  EXPECT_EQ(store.stateFor(first.mac).error, std::nullopt);
  EXPECT_EQ(keyring->entry(first.mac),
            (auth::Credentials{"admin", "kettle", auth::AuthScheme::Basic}));
}

TEST_F(SignInFormsTest, AProblemNamesTheFieldAtFaultAndAnEmptyPasswordIsNeverSent) {
  struct Case {
    const char* what;
    std::string user;
    std::string password;
    std::string problem;
    std::string field;
    bool sent;
  };
  // The third case has both fields at fault and shows which is reported first: the user name. An
  // empty problem text marks the case that must succeed.
  const Case cases[] = {
      {"an empty password", "admin", "", "Please enter the password.", "password", false},
      {"a user name with a colon", "ad:min", "kettle",
       "The user name must not be empty or contain a colon.", "user", false},
      {"an empty user name before an empty password", "", "",
       "The user name must not be empty or contain a colon.", "user", false},
      {"a password the device refuses", "admin", "kettel", "The device did not accept the password.", "password", true},
      {"the right password", "admin", "kettle", "", "", true},
  };
  forms.open(first);
  // Starts at 0, the number of a form without a problem, so the very first problem must already
  // have a higher one.
  int lastId = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Open again after the sign-in that closed it; a no-op while it is open.
    forms.open(first);
    http->sent.clear();
    signIn(first, c.user, c.password);
    EXPECT_EQ(!http->sent.empty(), c.sent);
    const auto state = rowState(first);
    // The state is const here, so the key has to exist: a closed form is a null value, not a
    // missing entry.
    const auto form = state["form"];
    if (c.problem.empty()) {
      EXPECT_EQ(form, nullptr);
      continue;
    }
    EXPECT_EQ(form["problem"], c.problem);
    EXPECT_EQ(form["problemField"], c.field);
    // Every problem is a new one for the page, even the same one twice.
    EXPECT_GT(form["problemId"].get<int>(), lastId);
    // The second and third cases give the same text and the same field; only the rising number
    // tells them apart.
    lastId = form["problemId"].get<int>();
  }
}

TEST_F(SignInFormsTest, AFormWithoutAProblemNamesNoField) {
  forms.open(later);
  EXPECT_EQ(rowState(later)["form"]["problem"], "");
  EXPECT_EQ(rowState(later)["form"]["problemField"], "");
  EXPECT_EQ(rowState(later)["form"]["problemId"], 0);
}

TEST_F(SignInFormsTest, TheFieldsTakeNoMoreThanTheCoreSendsAndALongerTextIsNeverSent) {
  forms.open(first);
  const auto form = rowState(first)["form"];
  EXPECT_EQ(form["user"]["field"]["maxLength"], 256);
  EXPECT_EQ(form["user"]["field"]["error"], "");
  EXPECT_EQ(form["passwordMaxLength"], 1024);

  struct Case {
    std::string user;
    std::string password;
    std::string problem;
  };
  // Counted as the page counts: "ü" is one character of two bytes.
  const Case cases[] = {
      {std::string(257, 'a'), "kettle", "Too long: at most 256 characters."},
      {"admin", std::string(1025, 'k'), "Too long: at most 1024 characters."},
  };
  // Each case is one character over its limit, 257 against 256 and 1025 against 1024, with the
  // other field valid, so the message can only come from the long one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    http->sent.clear();
    signIn(first, c.user, c.password);
    EXPECT_TRUE(http->sent.empty());
    EXPECT_EQ(rowState(first)["form"]["problem"], c.problem);
    EXPECT_FALSE(forms.passwordKnown(first.mac));
  }
  // The error appears on the field itself while typing, without a sign-in.
  forms.setUser(first.mac, std::string(257, 'a'), 3);
  EXPECT_EQ(rowState(first)["form"]["user"]["field"]["error"], "Too long: at most 256 characters.");

  // The longest texts the fields take go out as typed.
  signIn(first, "admin", std::string(1024, 'k'));
  EXPECT_FALSE(http->sent.empty());
  // The device was asked: what the form says now is the device's answer, no longer the length.
  EXPECT_EQ(rowState(first)["form"]["problem"], "The device did not accept the password.");
  std::string umlauts;
  for (int i = 0; i < 1024; ++i) umlauts += "\u00fc";
  http->sent.clear();
  // A limit counted in bytes would stop this one. The device does not accept the password either,
  // but here it only matters that it was asked.
  signIn(later, "", umlauts);
  EXPECT_FALSE(http->sent.empty()) << "2048 bytes, 1024 characters";
}

TEST_F(SignInFormsTest, APasswordAcceptedWithDigestNeverGoesOutWithBasic) {
  // An impostor takes over the Plus's address and claims its MAC in the first generation's form.
  http->add(R"({"ip": "10.0.0.3", "gen": 1, "model": "SHSW-1", "mac": "A8032A000002",
                "password": "s3cret", "switches": [false]})");
  // Same MAC as the real device, but another address and the generation that signs in with Basic.
  auto impostor = protectedDevice("10.0.0.3", 1, later.mac);
  for (const bool remembered : {false, true}) {
    SCOPED_TRACE(remembered ? "from the keyring" : "signed in in this run");
    if (remembered) {
      // The next run: the password comes from the keyring, with the scheme it was accepted with.
      credentials.memory().drop(later.mac);
      keyring->put(later.mac, auth::Credentials{"admin", "s3cret", auth::AuthScheme::Digest});
      runToEnd(context, forms.recall(impostor));
      ASSERT_TRUE(forms.passwordKnown(later.mac));
    } else {
      signIn(later, "", "s3cret");
      ASSERT_EQ(store.stateFor(later.mac).error, std::nullopt);
    }
    // The real sign-in in the first pass sent its own authorization; only the impostor's requests
    // may be left to check.
    http->sent.clear();
    runToEnd(context, store.loadStatus(impostor));
    for (const auto& sent : http->sent) EXPECT_EQ(sent.authorization, "") << sent.target;
    EXPECT_TRUE(store.stateFor(later.mac).locked);
    // Not "wrongPassword": the password was held back, not tried and refused.
    EXPECT_EQ(store.stateFor(later.mac).error, (device::DeviceStateError{"basicRefused", {}}));
    EXPECT_EQ(rowState(impostor)["offer"]["text"], "Sign in");
  }
}

TEST_F(SignInFormsTest, WithoutAKeyringTheRunStillSignsInAndSaysSo) {
  keyring->breakDown();
  forms.open(later);
  signIn(later, "", "s3cret");
  EXPECT_EQ(store.stateFor(later.mac).error, std::nullopt);
  // The broken keyring costs only the storing; the password still reaches memory and the device is
  // unlocked.
  EXPECT_TRUE(forms.passwordKnown(later.mac));
  EXPECT_EQ(rowState(later)["notice"],
            "The password could not be stored on this computer; it is kept until the program "
            "closes.");
}

TEST_F(SignInFormsTest, WithoutAKeyringTheNoteIsShownOnceAndRememberIsNoLongerTicked) {
  keyring->breakDown();
  forms.open(later);
  EXPECT_EQ(rowState(later)["form"]["remember"]["checked"], true) << "nothing is known yet";
  signIn(later, "", "s3cret");
  ASSERT_NE(rowState(later)["notice"], "");

  forms.open(first);
  // The failure was met on the other row, so it is remembered for all forms and not per device.
  EXPECT_EQ(rowState(first)["form"]["remember"]["checked"], false);
  // Ticked on purpose, and refused again: the note is not repeated on another row.
  signIn(first, "admin", "kettle", true);
  EXPECT_EQ(store.stateFor(first.mac).error, std::nullopt);
  EXPECT_EQ(rowState(first)["notice"], "");
  // The note stays on the row where it first appeared.
  EXPECT_NE(rowState(later)["notice"], "");
}

TEST_F(SignInFormsTest, RememberOffKeepsThePasswordForTheRunOnly) {
  // An older entry is put in first, so that its absence at the end shows it was removed and not
  // merely left unwritten.
  keyring->put(later.mac, auth::Credentials{"admin", "old", auth::AuthScheme::Digest});
  forms.open(later);
  forms.setRemember(later.mac, false);
  EXPECT_EQ(rowState(later)["form"]["remember"]["checked"], false);
  signIn(later, "", "s3cret", false);
  EXPECT_TRUE(forms.passwordKnown(later.mac));
  EXPECT_EQ(keyring->entry(later.mac), std::nullopt);
}

TEST_F(SignInFormsTest, ForgetDropsThePasswordEverywhereAndLocksTheDeviceAgain) {
  signIn(later, "", "s3cret");
  // Proves there is something to forget; otherwise the check for an empty keyring below would pass
  // for nothing.
  ASSERT_TRUE(keyring->entry(later.mac));
  runToEnd(context, forms.forget(later, refresh));
  EXPECT_FALSE(forms.passwordKnown(later.mac));
  EXPECT_EQ(keyring->entry(later.mac), std::nullopt);
  EXPECT_TRUE(store.stateFor(later.mac).locked);
  EXPECT_EQ(rowState(later)["offer"]["text"], "Sign in");
}

TEST_F(SignInFormsTest, AStoredPasswordIsLookedUpOnceBeforeTheFirstRead) {
  keyring->put(later.mac, auth::Credentials{"admin", "s3cret", auth::AuthScheme::Digest});
  // Recall comes first so that the password is in memory when the status is read. The lambda is
  // kept in a variable because the coroutine reaches the captured this through it while it runs.
  const auto read = [this]() -> boost::asio::awaitable<void> {
    co_await forms.recall(later);
    co_await store.loadStatus(later);
  };
  runToEnd(context, read());
  EXPECT_EQ(store.stateFor(later.mac).error, std::nullopt);
  // The second read finds the password in memory, so the count of lookups stays at 1.
  runToEnd(context, read());
  EXPECT_EQ(keyring->lookups(), 1);

  // A device that reported no password is not looked up at all.
  auto open = later;
  // The copy also gets a new MAC, so the unchanged count cannot be explained by the earlier lookup
  // of the same device.
  open.authEnabled = false;
  open.mac = "001122334455";
  runToEnd(context, forms.recall(open));
  EXPECT_EQ(keyring->lookups(), 1);
}

}  // namespace
}  // namespace velmora::view

namespace velmora::view {
namespace {

TEST_F(SignInFormsTest, AKeyringThatDoesNotAnswerInTimeLetsTheRowOfferSignIn) {
  keyring->put(later.mac, auth::Credentials{"admin", "s3cret", auth::AuthScheme::Digest});
  keyring->holdLookups();
  const auto read = [this]() -> boost::asio::awaitable<void> {
    co_await forms.recall(later);
    co_await store.loadStatus(later);
  };
  const auto began = std::chrono::steady_clock::now();
  // Started without waiting for its end, since the held lookup could keep it from finishing. The
  // run below is bounded to 6 seconds, the limit of 1 plus 5 to spare, and returns earlier if no
  // work is left.
  const auto reading = device::test::start(context, read());
  context.run_for(KEYRING_LIMIT + std::chrono::seconds(5));
  ASSERT_TRUE(reading->finished) << "the read waited for the keyring past its limit";
  // Shows that the lookup was really waited for and not skipped.
  EXPECT_GE(std::chrono::steady_clock::now() - began, KEYRING_LIMIT);
  EXPECT_TRUE(store.stateFor(later.mac).locked);
  EXPECT_EQ(rowState(later)["offer"]["text"], "Sign in");

  // Once the user has unlocked the keyring, the next read finds the password there.
  keyring->answerLookups();
  // A lookup that ran out of time must not count as done: unlike after an answered one, recall has
  // to ask the keyring again here.
  runToEnd(context, read());
  EXPECT_EQ(store.stateFor(later.mac).error, std::nullopt);
}

}  // namespace
}  // namespace velmora::view
