#pragma once

#include <chrono>
#include <optional>

#include "devsim/household.hpp"

namespace velmora::devsim {

// A cover's motor as time passes: a move runs at 100 / secondsFull percent per second from
// where it started until it reaches its end (0, 100 or a target). Nothing runs in the
// background; every reading is computed from the steady clock, so a status read during a move
// shows it under way and one after its end shows it at rest.
class SimulatedCover {
 public:
  using Clock = std::chrono::steady_clock;

  enum class Motion { resting, opening, closing };
  enum class Direction { none, open, close };

  explicit SimulatedCover(const CoverSpec& spec);

  // Starts a run to the end, or stops where the cover is; a new command replaces a move.
  void open(Clock::time_point now) { moveTo(100, false, now); }
  void close(Clock::time_point now) { moveTo(0, false, now); }
  void stop(Clock::time_point now);
  // False, and nothing moves, when the cover is not calibrated.
  [[nodiscard]] bool goTo(unsigned position, Clock::time_point now);

  [[nodiscard]] bool calibrated() const { return m_spec.calibrated; }
  [[nodiscard]] Motion motionAt(Clock::time_point now) const;
  // 0 (closed) to 100 (open), rounded; kept also for a cover that does not report it.
  [[nodiscard]] unsigned positionAt(Clock::time_point now) const;
  // Where a move to a position is going; none while resting or running to an end.
  [[nodiscard]] std::optional<unsigned> targetAt(Clock::time_point now) const;
  // How long the move under way takes in all, in seconds.
  [[nodiscard]] double moveSeconds() const;
  [[nodiscard]] double powerAt(Clock::time_point now) const;
  [[nodiscard]] Direction lastDirection() const { return m_lastDirection; }

 private:
  void moveTo(double end, bool toTarget, Clock::time_point now);
  [[nodiscard]] double exactPositionAt(Clock::time_point now) const;

  CoverSpec m_spec;
  double m_from;  // where the move started, or where the cover rests
  double m_to;    // where the move ends; equal to m_from at rest
  bool m_toTarget = false;
  Clock::time_point m_started{};
  Direction m_lastDirection = Direction::open;
};

}  // namespace velmora::devsim
