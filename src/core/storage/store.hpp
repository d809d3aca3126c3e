#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace velmora::storage {

// The content of one store file: each top-level member of the file's JSON object under its key.
// Keys that the program never sets are kept, so that writing the store back leaves them as found.
using Store = std::map<std::string, nlohmann::json, std::less<>>;

}  // namespace velmora::storage
