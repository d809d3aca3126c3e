/*
 * Ties each option's spelling to whether it takes a value, which commands accept it and the setter
 * that applies it. The parser looks an option up by name, calls its setter through the table and
 * checks the command set later, once the command is known. A setter either writes its field of
 * Options or returns a message and leaves that field as it was.
 */
#include "cli/option_table.hpp"

#include <array>
#include <charconv>
#include <string>

namespace velmora::cli {
namespace {

// A whole number of ASCII digits from min to max, nothing else (no sign, no blanks).
std::optional<long long> readNumber(std::string_view value, long long min, long long max) {
  // This check comes first because from_chars accepts a leading minus: "-5", "+5", "5s" and the
  // empty text all end here.
  if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  long long number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // A number too large for long long, such as one of twenty nines, comes back from from_chars as
  // an error and is refused instead of wrapping.
  if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  // Both limits are included: with 1 and 60000, "1" and "60000" pass while "0" and "60001" do not.
  if (number < min || number > max) return std::nullopt;
  return number;
}

// The lower limit in the message is the fixed text "1", which matches what both callers pass to
// readNumber. A caller with another minimum would need a parameter for it.
i18n::MessageRef badNumber(std::string_view name, std::string_view value, long long max) {
  return {"cli.badNumber",
          {{"option", std::string(name)},
           {"min", "1"},
           {"max", std::to_string(max)},
           {"value", std::string(value)}}};
}

// Options without a value ignore the name and value, but keep the parameters so that one function
// pointer type fits every setter in the table.
std::optional<i18n::MessageRef> setJson(Options& options, std::string_view, std::string_view) {
  options.json = true;
  return std::nullopt;
}

std::optional<i18n::MessageRef> setNoStatus(Options& options, std::string_view, std::string_view) {
  options.noStatus = true;
  return std::nullopt;
}

std::optional<i18n::MessageRef> setPasswordFromStdin(Options& options, std::string_view,
                                                     std::string_view) {
  options.passwordFromStdin = true;
  return std::nullopt;
}

std::optional<i18n::MessageRef> setTimeout(Options& options, std::string_view name,
                                           std::string_view value) {
  const auto number = readNumber(value, 1, MAX_TIMEOUT_MS);
  if (!number) return badNumber(name, value, MAX_TIMEOUT_MS);
  options.timeout = std::chrono::milliseconds{*number};
  return std::nullopt;
}

std::optional<i18n::MessageRef> setConcurrency(Options& options, std::string_view name,
                                               std::string_view value) {
  const auto number = readNumber(value, 1, MAX_CONCURRENCY);
  if (!number) return badNumber(name, value, MAX_CONCURRENCY);
  // The cast loses nothing, as the number is already between 1 and MAX_CONCURRENCY.
  options.concurrency = static_cast<std::size_t>(*number);
  return std::nullopt;
}

std::optional<i18n::MessageRef> setLanguage(Options& options, std::string_view,
                                            std::string_view value) {
  const auto language = i18n::languageFromTag(value);
  if (!language) return i18n::MessageRef{"cli.badLanguage", {{"value", std::string(value)}}};
  options.language = *language;
  return std::nullopt;
}

std::optional<i18n::MessageRef> setProject(Options& options, std::string_view,
                                           std::string_view value) {
  options.project = std::string(value);
  return std::nullopt;
}

// The array size has to grow with each new row. Too many rows do not compile, but a size too large
// could leave an entry with an empty name and a null apply.
constexpr std::array<OptionSpec, 7> OPTIONS{{
    {"--json", false, CommandSet::all(), setJson},
    {"--timeout",
     true,
     {Command::scan, Command::status, Command::switchChannel, Command::cover, Command::light},
     setTimeout},
    {"--concurrency", true, {Command::scan}, setConcurrency},
    {"--no-status", false, {Command::scan}, setNoStatus},
    {"--password-stdin",
     false,
     {Command::status, Command::switchChannel, Command::cover, Command::light},
     setPasswordFromStdin},
    {"--project", true, {Command::switchChannel, Command::cover, Command::light}, setProject},
    {"--language", true, CommandSet::all(), setLanguage},
}};

}  // namespace

std::span<const OptionSpec> optionTable() noexcept { return OPTIONS; }

// The entries are static, so the pointer stays valid for the whole run. Shortened names are not
// matched: "--time" finds nothing.
const OptionSpec* findOption(std::string_view name) noexcept {
  for (const auto& option : OPTIONS) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace velmora::cli
