#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/storage/store_value.hpp"

namespace velmora::storage {

// The content of one store file: each top-level member of the file's JSON object under its key.
// Keys that the program never sets are kept, so that writing the store back leaves them as found.
// Copying a store copies no value, only shares them.
using Store = std::map<std::string, StoreValue, std::less<>>;

}  // namespace velmora::storage
