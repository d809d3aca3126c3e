#include "platform/local_networks.hpp"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "local_network_printer.hpp"
#include "platform/os_error.hpp"

extern char** environ;

namespace velmora::platform {
namespace {

// The listing is checked against interfaces made for the test. They live in a network
// namespace of their own, so the test re-runs itself under `unshare -rn` and does its work in
// that run, which this variable marks.
constexpr const char* IN_NAMESPACE = "VELMORA_TEST_IN_NETWORK_NAMESPACE";

int runProgram(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ownExecutable() {
  char path[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

bool insideTestNamespace() { return std::getenv(IN_NAMESPACE) != nullptr; }

// Runs the current test again in a fresh user and network namespace and expects it to pass.
void rerunInNetworkNamespace() {
  if (runProgram({"unshare", "-rn", "true"}) != 0) {
    GTEST_SKIP() << "cannot create a network namespace with unshare -rn";
  }
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter =
      std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  EXPECT_EQ(runProgram({"unshare", "-rn", "env", std::string(IN_NAMESPACE) + "=1", ownExecutable(),
                        filter}),
            0);
}

void ip(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"ip"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::string text;
  for (const std::string& part : command) text += part + " ";
  ASSERT_EQ(runProgram(command), 0) << text;
}

std::vector<net::LocalNetwork> listedOrFail() {
  net::LocalNetworksResult result = listLocalNetworks();
  if (const auto* failure = std::get_if<net::ListingFailure>(&result)) {
    ADD_FAILURE() << failure->message;
    return {};
  }
  return std::get<std::vector<net::LocalNetwork>>(std::move(result));
}

TEST(ListLocalNetworks, OnlyLoopbackGivesAnEmptyList) {
  if (!insideTestNamespace()) return rerunInNetworkNamespace();
  ASSERT_NO_FATAL_FAILURE(ip({"link", "set", "lo", "up"}));
  EXPECT_EQ(listedOrFail(), std::vector<net::LocalNetwork>{});
}

TEST(ListLocalNetworks, ListsExactlyTheIpv4AddressesOfRunningInterfaces) {
  if (!insideTestNamespace()) return rerunInNetworkNamespace();
  // Fixed indexes fix the order in which the system lists the interfaces.
  const std::vector<std::vector<std::string>> setup = {
      {"link", "set", "lo", "up"},
      {"link", "add", "va", "index", "20", "type", "veth", "peer", "name", "vb", "index", "21"},
      {"addr", "add", "192.168.1.23/24", "dev", "va"},
      {"addr", "add", "10.0.0.5/8", "dev", "va"},
      {"addr", "add", "169.254.7.9/16", "dev", "va"},
      {"-6", "addr", "add", "2001:db8::5/64", "dev", "va", "nodad"},
      {"addr", "add", "172.16.4.1/12", "dev", "vb"},
      {"link", "set", "va", "up"},
      {"link", "set", "vb", "up"},
      // A name that is not valid UTF-8 and one that is, but not ASCII.
      {"link", "add", "lan-\xC3\xA4", "index", "22", "type", "veth", "peer", "name", "x\xFF",
       "index", "23"},
      {"addr", "add", "192.168.7.1/24", "dev", "lan-\xC3\xA4"},
      {"addr", "add", "192.168.8.1/30", "dev", "x\xFF"},
      {"link", "set", "lan-\xC3\xA4", "up"},
      {"link", "set", "x\xFF", "up"},
      // dn0 is down; dn1 is up but has no carrier, like an adapter with its cable unplugged.
      {"link", "add", "dn0", "index", "24", "type", "veth", "peer", "name", "dn1", "index", "25"},
      {"addr", "add", "192.168.50.1/24", "dev", "dn0"},
      {"addr", "add", "192.168.51.1/24", "dev", "dn1"},
      {"link", "set", "dn1", "up"},
  };
  for (const auto& arguments : setup) ASSERT_NO_FATAL_FAILURE(ip(arguments));

  const std::vector<net::LocalNetwork> expected = {
      {"va", "192.168.1.23", "255.255.255.0", 24},
      {"va", "10.0.0.5", "255.0.0.0", 8},
      {"vb", "172.16.4.1", "255.240.0.0", 12},
      {"lan-\xC3\xA4", "192.168.7.1", "255.255.255.0", 24},
      {"x\xEF\xBF\xBD", "192.168.8.1", "255.255.255.252", 30},
  };
  EXPECT_EQ(listedOrFail(), expected);
}

TEST(OsErrorText, IsTheSystemMessageWithTheCode) {
  EXPECT_EQ(osErrorText(EACCES), "Permission denied (os error 13)");
  EXPECT_EQ(osErrorText(ENOBUFS), "No buffer space available (os error 105)");
}

}  // namespace
}  // namespace velmora::platform
