#include "core/device/model_identifier.hpp"

#include <algorithm>

namespace velmora::device {

std::string upperCaseModel(std::string_view model) {
  std::string upper(model);
  // Plain ASCII mapping on purpose: the process locale must not change how a model is read.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return upper;
}

}  // namespace velmora::device
