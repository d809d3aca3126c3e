/*
 * Reads the probe's command line in one left-to-right pass into ProbeOptions; every refusal goes
 * through usage(), which prints the reason and yields the empty result.
 */
#include "probe_options.hpp"

#include <charconv>
#include <iostream>
#include <string_view>

namespace velmora::bench {
namespace {

std::optional<std::chrono::seconds> seconds(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "10s" parses as 10 and is refused
  // only by the end check.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return std::chrono::seconds(value);
}

std::nullopt_t usage(std::string_view reason) {
  std::cerr << "velmora-startup-probe: " << reason << "\n"
            << "usage: velmora-startup-probe [--scan] [--idle SECONDS] [--shots DIR] "
               "[--limit SECONDS] -- PROGRAM [ARGS...]\n";
  return std::nullopt;
}

}  // namespace

std::optional<ProbeOptions> parseProbeOptions(int argc, char** argv) {
  ProbeOptions options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--scan") {
      options.scan = true;
    } else if ((arg == "--idle" || arg == "--limit") && hasValue) {
      const auto value = seconds(argv[++i]);
      if (!value) return usage(std::string(arg) + " needs a whole number of seconds");
      (arg == "--idle" ? options.idle : options.limit) = *value;
    } else if (arg == "--shots" && hasValue) {
      options.shotsFolder = argv[++i];
    } else {
      // An option missing its value lands here too, so a trailing --idle is reported as unknown.
      return usage("unknown option " + std::string(arg));
    }
  }
  // Words after "--" belong to the program, even --scan; without "--", i is already argc and the
  // command stays empty.
  for (; i < argc; ++i) options.command.emplace_back(argv[i]);
  if (options.command.empty()) return usage("no program given");
  return options;
}

}  // namespace velmora::bench
