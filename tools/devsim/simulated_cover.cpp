/*
 * Models a cover's travel as a straight line from m_from to m_to beginning at m_started. Commands
 * rewrite these values, and the readings derive position, motion and power from them and the time
 * passed in.
 */
#include "devsim/simulated_cover.hpp"

#include <algorithm>
#include <cmath>

namespace velmora::devsim {

SimulatedCover::SimulatedCover(const CoverSpec& spec)
    : m_spec(spec), m_from(spec.position), m_to(spec.position) {}

void SimulatedCover::moveTo(double end, bool toTarget, Clock::time_point now) {
  // The position has to be taken first, as it depends on the old end and start time overwritten
  // below.
  m_from = exactPositionAt(now);
  m_to = end;
  m_toTarget = toTarget && end != m_from;
  m_started = now;
  // A command to the place where the cover already is leaves the last direction unchanged.
  if (end != m_from) m_lastDirection = end > m_from ? Direction::open : Direction::close;
}

void SimulatedCover::stop(Clock::time_point now) {
  m_from = exactPositionAt(now);
  m_to = m_from;
  m_toTarget = false;
}

bool SimulatedCover::goTo(unsigned position, Clock::time_point now) {
  if (!m_spec.calibrated) return false;
  moveTo(position, true, now);
  return true;
}

double SimulatedCover::exactPositionAt(Clock::time_point now) const {
  if (m_to == m_from) return m_from;
  const double seconds = std::chrono::duration<double>(now - m_started).count();
  const double travelled = std::max(0.0, seconds) * 100.0 / m_spec.secondsFull;
  // With secondsFull 20, a move from 0 has reached 25 after 5 seconds. The clamp returns m_to
  // itself at the end, so motionAt can compare for exact equality.
  return m_to > m_from ? std::min(m_to, m_from + travelled) : std::max(m_to, m_from - travelled);
}

SimulatedCover::Motion SimulatedCover::motionAt(Clock::time_point now) const {
  const double position = exactPositionAt(now);
  if (position == m_to) return Motion::resting;
  return m_to > position ? Motion::opening : Motion::closing;
}

unsigned SimulatedCover::positionAt(Clock::time_point now) const {
  return static_cast<unsigned>(std::lround(exactPositionAt(now)));
}

std::optional<unsigned> SimulatedCover::targetAt(Clock::time_point now) const {
  if (!m_toTarget || motionAt(now) == Motion::resting) return std::nullopt;
  return static_cast<unsigned>(std::lround(m_to));
}

// A move from 20 to 53 with secondsFull 25 gives 82.5 tenths, rounded to 83 and returned as 8.3.
// The value stays after the move ends and becomes 0 after a stop.
double SimulatedCover::moveSeconds() const {
  // Tenths of a second, as the devices report it.
  return std::round(std::abs(m_to - m_from) * m_spec.secondsFull / 10.0) / 10.0;
}

double SimulatedCover::powerAt(Clock::time_point now) const {
  return motionAt(now) == Motion::resting ? 0.0 : m_spec.power;
}

}  // namespace velmora::devsim
