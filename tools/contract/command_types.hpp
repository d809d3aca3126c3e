#pragma once

#include <string>

#include "core/bridge/command_table.hpp"

namespace velmora::contract {

// A TypeScript module that declares `CoreCommands`: every command of the table by name, with the
// type of each argument as its rules accept it (strings, numbers, booleans, the union of the
// allowed texts for a list of values, optional members for optional arguments).
[[nodiscard]] std::string commandTypesModule(const bridge::CommandTable& table);

}  // namespace velmora::contract
