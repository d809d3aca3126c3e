/*
 * Writes the clock's milliseconds in base 36 and appends random digits; between calls it keeps
 * nothing but one random generator per thread.
 */
#include "core/project/new_id.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>

namespace velmora::project {
namespace {

constexpr std::string_view BASE36_DIGITS = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int RANDOM_DIGITS = 6;

std::string toBase36(std::uint64_t number) {
  std::string digits;
  // Runs at least once so that zero gives "0". The lowest digit comes first: 71 gives "z", then
  // "1", reversed to "1z".
  do {
    digits += BASE36_DIGITS[number % 36];
    number /= 36;
  } while (number != 0);
  std::ranges::reverse(digits);
  return digits;
}

}  // namespace

std::string newId() {
  using namespace std::chrono;
  const auto millis = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, BASE36_DIGITS.size() - 1);

  // A clock before 1970 counts as 0, since a negative number would become a huge one in the cast.
  std::string id = toBase36(static_cast<std::uint64_t>(std::max<std::int64_t>(millis, 0)));
  id += '-';
  for (int i = 0; i < RANDOM_DIGITS; ++i) id += BASE36_DIGITS[pick(random)];
  return id;
}

}  // namespace velmora::project
