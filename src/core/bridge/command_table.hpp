#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bridge/argument_rules.hpp"
#include "core/bridge/command_outcome.hpp"

namespace velmora::bridge {

// Runs one command with arguments that already passed its rules, and answers through reply.
using CommandHandler = std::function<void(const nlohmann::json& args, CommandReply reply)>;

// The commands the page may send, each with its argument rules. The table is the allow-list:
// a name it does not hold is refused as an unknown command.
class CommandTable {
 public:
  // Adds or replaces the command `name`.
  void add(std::string name, std::vector<ArgRule> rules, CommandHandler handler);

  // Checks the arguments and runs the command; every refusal and every answer goes through
  // reply, exactly once. A handler that throws is answered with a refusal.
  void dispatch(std::string_view name, const nlohmann::json& args, CommandReply reply) const;

  [[nodiscard]] bool contains(std::string_view name) const;

  // Calls visit with every command's name and argument rules, in the order of the names: what
  // the page's types of the commands are written from.
  void forEachCommand(const std::function<void(std::string_view name,
                                               std::span<const ArgRule> rules)>& visit) const;

 private:
  struct Entry {
    std::vector<ArgRule> rules;
    CommandHandler handler;
  };

  std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace velmora::bridge
