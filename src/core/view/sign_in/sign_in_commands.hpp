#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <functional>
#include <optional>
#include <string_view>

#include "core/device/discovered_device.hpp"
#include "core/bridge/argument_rules.hpp"
#include "core/bridge/command_table.hpp"
#include "core/view/sign_in/sign_in_forms.hpp"

namespace velmora::view {

// The device of the page's row with this id; none for an id that names no row.
using RowDevice = std::function<std::optional<device::DiscoveredDevice>(std::string_view rowId)>;

// What a page hands over to have the sign-in commands of its rows.
struct SignInCommandsSetup {
  boost::asio::any_io_executor executor;
  SignInForms& forms;
  RowDevice rowDevice;
  RefreshDevice refresh;
  bridge::ArgRule rowRule;
  // Told how each sign-in that the user asked for ended, to say so.
  std::function<void(const device::DiscoveredDevice&, SignInOutcome)> signedIn;
};

// Adds "<page>.openSignIn", "<page>.cancelSignIn", "<page>.setSignInUser",
// "<page>.setSignInRemember", "<page>.signIn" and "<page>.forgetPassword", each naming its row
// by id. "<page>" is a constant such as "discovery". The password comes with signIn only and is
// handed on without being kept anywhere else.
void registerSignInCommands(bridge::CommandTable& table, std::string_view page, SignInCommandsSetup setup);

}  // namespace velmora::view
