// Starts a program under X, watches its window from the outside and prints, on one line:
//   mapped_ms      process start -> the window is mapped
//   first_paint_ms process start -> the first frame that shows content (accent pixels)
//   scan_ms        with --scan: click on the primary button -> the button is enabled again
//   pss_kb         the summed PSS of the program and its helpers after --idle seconds of rest
//   processes      name:pss_kb of each of those processes
//   stall_ms       the longest time the probe itself was held up while it timed the start; a
//                  machine that pauses or starves its processes makes such a run worthless
// and what the window showed before its first content (backgrounds, white frames).
//
//   velmora-startup-probe [--scan] [--idle S] [--shots DIR] [--limit S] -- PROGRAM [ARGS...]
#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "child_process.hpp"
#include "png_file.hpp"
#include "probe_options.hpp"
#include "process_memory.hpp"
#include "startup_timeline.hpp"
#include "x_window_watch.hpp"

namespace {

using namespace velmora::bench;
using Clock = std::chrono::steady_clock;

// Frames are read at most this often; a burst of drawing in between gives one read.
constexpr std::chrono::milliseconds GRAB_INTERVAL{8};
// Without a report of a change the window is read again after this pause, in case drawing
// that happened during the previous read left no report behind.
constexpr std::chrono::milliseconds QUIET_INTERVAL{100};
// The button counts as disabled below this share of its enabled accent pixels, as enabled again
// above the second one.
constexpr double DISABLED_SHARE = 0.3;
constexpr double ENABLED_SHARE = 0.9;

class Run {
 public:
  explicit Run(const ProbeOptions& options) : m_options(options) {}

  int execute() {
    XWindowWatch watch;
    m_start = Clock::now();
    const pid_t pid = startProgram(m_options.command);
    const bool painted = watchStartup(watch);
    if (painted && m_options.scan) scan(watch);
    if (painted) {
      std::this_thread::sleep_for(m_options.idle);
      if (auto frame = watch.grab()) shoot(*frame, "idle");
    }
    const auto tree = processTree(pid);
    const auto memory = memoryOf(tree);
    endProgram(pid, tree);
    report(memory);
    return painted ? 0 : 1;
  }

 private:
  double elapsedMs() const {
    return std::chrono::duration<double, std::milli>(Clock::now() - m_start).count();
  }

  // Reads the window at each change until its first content; false when it never came.
  bool watchStartup(XWindowWatch& watch) {
    const auto deadline = m_start + m_options.limit;
    auto lastTurn = Clock::now();
    while (Clock::now() < deadline && !m_timeline.firstContentMs()) {
      // One turn waits at most QUIET_INTERVAL and reads one frame; anything beyond that is time
      // in which the probe did not run.
      const auto now = Clock::now();
      m_stall = std::max(m_stall, now - lastTurn - QUIET_INTERVAL - GRAB_INTERVAL);
      lastTurn = now;
      const auto event = watch.next(QUIET_INTERVAL);
      if (event == XWindowWatch::Event::Mapped) m_mappedMs = elapsedMs();
      if (!m_mappedMs) continue;
      const double at = elapsedMs();
      auto frame = watch.grab();
      if (!frame) continue;
      if (m_timeline.add(at, summarize(*frame))) {
        shoot(*frame, m_timeline.firstContentMs() ? "content" : "frame");
        if (m_timeline.firstContentMs()) m_button = findPrimaryButton(*frame);
      }
      std::this_thread::sleep_for(GRAB_INTERVAL);
    }
    return m_timeline.firstContentMs().has_value();
  }

  void scan(XWindowWatch& watch) {
    if (!m_button) return;
    const auto enabledPixels = static_cast<double>(buttonPixels(watch));
    if (enabledPixels <= 0) return;
    const auto clickedAt = Clock::now();
    watch.click(m_button->x + m_button->width / 2, m_button->y + m_button->height / 2);
    const auto deadline = clickedAt + m_options.limit;
    bool disabledSeen = false;
    while (Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const auto share = static_cast<double>(buttonPixels(watch)) / enabledPixels;
      if (!disabledSeen && share < DISABLED_SHARE) {
        disabledSeen = true;
        if (auto frame = watch.grab()) shoot(*frame, "scanning");
      } else if (disabledSeen && share > ENABLED_SHARE) {
        m_scanMs = std::chrono::duration<double, std::milli>(Clock::now() - clickedAt).count();
        if (auto frame = watch.grab()) shoot(*frame, "scanned");
        return;
      }
    }
  }

  std::size_t buttonPixels(XWindowWatch& watch) {
    const auto frame = watch.grab();
    return frame ? accentPixelsIn(*frame, *m_button) : 0;
  }

  void shoot(const Frame& frame, const char* what) {
    if (!m_options.shotsFolder) return;
    const auto path = *m_options.shotsFolder + "/" + std::to_string(++m_shots) + "-" +
                      std::to_string(static_cast<int>(elapsedMs())) + "ms-" + what + ".png";
    if (!writePng(frame, path)) std::cerr << "velmora-startup-probe: cannot write " << path << '\n';
  }

  void report(const std::vector<ProcessMemory>& memory) const {
    long total = 0;
    std::string processes;
    for (const auto& process : memory) {
      total += process.pssKb;
      processes += (processes.empty() ? "" : ",") + process.name + ":" +
                   std::to_string(process.pssKb);
    }
    std::string backgrounds;
    for (const auto& colour : m_timeline.backgroundsBeforeContent()) {
      backgrounds += (backgrounds.empty() ? "" : ",") + colour;
    }
    const auto ms = [](const std::optional<double>& value) {
      return value ? std::to_string(static_cast<long>(*value)) : std::string("-");
    };
    std::cout << "mapped_ms=" << ms(m_mappedMs) << " first_paint_ms=" << ms(m_timeline.firstContentMs())
              << " scan_ms=" << ms(m_scanMs) << " pss_kb=" << total
              << " processes=" << (processes.empty() ? "-" : processes)
              << " backgrounds_before_content=" << (backgrounds.empty() ? "-" : backgrounds)
              << " white_frames_before_content=" << m_timeline.whiteFramesBeforeContent()
              << " frames=" << m_timeline.frames() << " stall_ms="
              << std::chrono::duration_cast<std::chrono::milliseconds>(m_stall).count() << '\n';
  }

  const ProbeOptions& m_options;
  Clock::time_point m_start;
  std::optional<double> m_mappedMs;
  std::optional<double> m_scanMs;
  std::optional<Box> m_button;
  Clock::duration m_stall{};
  StartupTimeline m_timeline;
  int m_shots = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const auto options = parseProbeOptions(argc, argv);
  if (!options) return 2;
  try {
    return Run(*options).execute();
  } catch (const std::exception& error) {
    std::cerr << "velmora-startup-probe: " << error.what() << '\n';
    return 1;
  }
}
