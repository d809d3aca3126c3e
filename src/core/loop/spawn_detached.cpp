/*
 * Rethrows the stored exception inside a local try block, the way to reach its text, and catches
 * everything there because the function is noexcept.
 */
#include "core/loop/spawn_detached.hpp"

#include <cstdio>
#include <exception>

namespace velmora::loop {

void reportEscapedException(std::exception_ptr error) noexcept {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    std::fprintf(stderr, "velmora: unhandled error in a background task: %s\n", exception.what());
  } catch (...) {
    std::fputs("velmora: unhandled error in a background task of an unknown type\n", stderr);
  }
}

}  // namespace velmora::loop
