/*
 * Looks a command up by name, checks its arguments and only then runs its handler. Refusals before
 * that point go straight to reply; from there on the handler and the catch blocks share one
 * guarded reply, so whichever comes first is the answer and the rest is dropped. The handler may
 * keep its copy and answer after dispatch has returned.
 */
#include "core/bridge/command_table.hpp"

#include <exception>
#include <iostream>
#include <memory>
#include <utility>

namespace velmora::bridge {
namespace {

// Makes sure a reply is given once: a handler that answered and then threw must not answer
// twice, and one that threw before answering still gets its refusal.
CommandReply replyOnce(CommandReply reply, const std::shared_ptr<bool>& replied) {
  return [reply = std::move(reply), replied](CommandOutcome outcome) {
    // Copies of this function share the flag through the pointer, so one call silences them all.
    if (*replied) {
      return;
    }
    *replied = true;
    // The flag is already set here: if reply itself throws, the refusal in dispatch is not sent on
    // top.
    reply(std::move(outcome));
  };
}

}  // namespace

void CommandTable::add(std::string name, std::vector<ArgRule> rules, CommandHandler handler) {
  m_entries.insert_or_assign(std::move(name), Entry{std::move(rules), std::move(handler)});
}

void CommandTable::dispatch(std::string_view name, const nlohmann::json& args,
                            CommandReply reply) const {
  const auto found = m_entries.find(name);
  if (found == m_entries.end()) {
    reply(CommandRefusal{"unknown command"});
    return;
  }
  const Entry& entry = found->second;
  if (auto refusal = checkArguments(args, entry.rules)) {
    reply(CommandRefusal{std::move(*refusal)});
    return;
  }
  const auto replied = std::make_shared<bool>(false);
  auto once = replyOnce(std::move(reply), replied);
  try {
    // Passed by copy, so once can still be called in the catch blocks.
    entry.handler(args, once);
  } catch (const std::exception& error) {
    std::cerr << "velmora: command " << name << " failed: " << error.what() << '\n';
    once(CommandRefusal{"the command failed"});
  } catch (...) {
    std::cerr << "velmora: command " << name << " failed\n";
    once(CommandRefusal{"the command failed"});
  }
}

bool CommandTable::contains(std::string_view name) const {
  return m_entries.find(name) != m_entries.end();
}

void CommandTable::forEachCommand(
    const std::function<void(std::string_view name, std::span<const ArgRule> rules)>& visit) const {
  for (const auto& [name, entry] : m_entries) {
    visit(name, entry.rules);
  }
}

}  // namespace velmora::bridge
