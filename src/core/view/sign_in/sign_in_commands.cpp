/*
 * Turns the sign-in commands of a page's rows into calls on the page's sign-in forms. Registration
 * wraps each handler so that the row id is resolved to a device first and the command is answered
 * with null afterwards, whether or not a row was found. Opening, cancelling and editing a form
 * finish within the handler, while signing in and forgetting a password run as detached
 * coroutines. Their results therefore never travel in the command's answer; a sign-in reports its
 * outcome through the setup's callback instead.
 */
#include "core/view/sign_in/sign_in_commands.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/loop/spawn_detached.hpp"
#include "core/view/field_limits.hpp"

namespace velmora::view {
namespace {

using nlohmann::json;

// Sequence numbers are counted by the page and must stay exact in JavaScript.
constexpr std::int64_t MAX_SEQ = (std::int64_t{1} << 53) - 1;

std::string textOf(const json& args, const char* name) { return args[name].get<std::string>(); }

// Read straight into the one buffer that keeps it; the message's own copy is wiped by the core
// once the command has run.
auth::Secret passwordOf(const json& args) {
  // Taking a reference to the JSON string avoids a temporary std::string, which would leave one
  // more copy of the password in memory.
  return auth::Secret(std::string_view(args["password"].get_ref<const std::string&>()));
}

void answered(const bridge::CommandReply& reply) { reply(bridge::CommandAnswer{nullptr}); }

}  // namespace

// Named rather than anonymous: a coroutine frame under the unity build may not hold a type of
// an anonymous namespace.
namespace sign_in_steps {

// The parameters are held by value because the coroutine can still be suspended after the
// handler's arguments are gone.
boost::asio::awaitable<void> signInAndTell(std::shared_ptr<SignInCommandsSetup> setup,
                                           device::DiscoveredDevice device, std::string user,
                                           auth::Secret password, bool remember) {
  const auto outcome =
      co_await setup->forms.signIn(device, std::move(user), std::move(password), remember,
                                   setup->refresh);
  // The callback is optional, and it also hears outcomes where no request was sent, such as
  // Refused for an empty password.
  if (setup->signedIn) setup->signedIn(device, outcome);
}

}  // namespace sign_in_steps

void registerSignInCommands(bridge::CommandTable& table, std::string_view page,
                            SignInCommandsSetup setup) {
  // Shared by the table's handlers and each sign-in under way, so the setup lives until the last
  // of them ends; the forms it refers to are not kept alive by it.
  const auto shared = std::make_shared<SignInCommandsSetup>(std::move(setup));
  const std::string prefix = std::string(page) + ".";
  const bridge::ArgRule row = shared->rowRule;
  // Adds a command that needs the row's device; a row id that names no row is ignored.
  const auto add = [&](const char* name, std::vector<bridge::ArgRule> rules,
                       std::function<void(SignInCommandsSetup&, device::DiscoveredDevice,
                                          const json&)>
                           run) {
    // With the row rule in front, setSignInUser checks row, value and seq. The rule has to be
    // named "row", the key the handler reads below.
    rules.insert(rules.begin(), row);
    table.add(prefix + name, std::move(rules),
              [shared, run = std::move(run)](const json& args, bridge::CommandReply reply) {
                if (auto device = shared->rowDevice(args["row"].get<std::string>())) {
                  run(*shared, std::move(*device), args);
                }
                answered(reply);
              });
  };

  add("openSignIn", {}, [](SignInCommandsSetup& s, device::DiscoveredDevice device, const json&) {
    s.forms.open(device);
  });
  add("cancelSignIn", {},
      [](SignInCommandsSetup& s, device::DiscoveredDevice device, const json&) {
        s.forms.cancel(device.mac);
      });
  // The form keeps seq beside the text it came with; without an open form both are dropped.
  add("setSignInUser",
      {bridge::ArgRule{.name = "value", .kind = bridge::ArgKind::String, .maxBytes = MAX_FIELD_ARGUMENT_BYTES},
       bridge::ArgRule{.name = "seq", .kind = bridge::ArgKind::Integer, .minValue = 0, .maxValue = MAX_SEQ}},
      [](SignInCommandsSetup& s, device::DiscoveredDevice device, const json& args) {
        s.forms.setUser(device.mac, textOf(args, "value"), args["seq"].get<std::int64_t>());
      });
  add("setSignInRemember", {bridge::ArgRule{.name = "value", .kind = bridge::ArgKind::Boolean}},
      [](SignInCommandsSetup& s, device::DiscoveredDevice device, const json& args) {
        s.forms.setRemember(device.mac, args["value"].get<bool>());
      });
  add("signIn",
      {bridge::ArgRule{.name = "user", .kind = bridge::ArgKind::String, .maxBytes = MAX_FIELD_ARGUMENT_BYTES},
       bridge::ArgRule{.name = "password", .kind = bridge::ArgKind::String, .maxBytes = MAX_FIELD_ARGUMENT_BYTES},
       bridge::ArgRule{.name = "remember", .kind = bridge::ArgKind::Boolean}},
      [shared](SignInCommandsSetup& s, device::DiscoveredDevice device, const json& args) {
        // The user and password are copied out of args here, before the handler returns.
        loop::spawnDetached(s.executor, sign_in_steps::signInAndTell(
                                            shared, std::move(device), textOf(args, "user"),
                                            passwordOf(args), args["remember"].get<bool>()));
      });
  add("forgetPassword", {},
      [](SignInCommandsSetup& s, device::DiscoveredDevice device, const json&) {
        loop::spawnDetached(s.executor, s.forms.forget(std::move(device), s.refresh));
      });
}

}  // namespace velmora::view
