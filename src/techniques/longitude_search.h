#pragma once
// Searches on a moving longitude — a body's, or the angle between two bodies — for the moments
// it reaches given values: a scan with a step fit to the motion, each stretch between samples
// split where the motion turns (a station), so that within a stretch the longitude moves one way
// and every value it passes shows as a change of side; then guarded secant steps on the bracket.
// No search divides by a speed, which is nought at a station.
#include <atomic>
#include <cstdint>
#include <functional>

namespace velorin {

inline constexpr double kOneSecond = 1.0 / 86400;  // in days
inline constexpr double kOneMinute = 1.0 / 1440;

struct LongitudeSample {
  double jd = 0, lon = 0, speed = 0;  // degrees and degrees a day
};

// The longitude and its speed at a moment.
using Motion = std::function<LongitudeSample(double jd)>;
// A body's ecliptic longitude, and the angle from body `b` to body `a` (a - b).
Motion bodyMotion(int body, std::int32_t flags);
Motion angleMotion(int a, int b, std::int32_t flags);

// What a caller gives a long search: where to report the share done (0..1), and a flag that
// ends it early with what it found.
struct SearchControl {
  std::function<void(double)> progress;
  const std::atomic<bool>* cancel = nullptr;
  bool cancelled() const { return cancel && cancel->load(); }
  // The control of part `index` of `count` equal parts of the work.
  SearchControl part(int index, int count) const;
};

// Signed difference a - b folded into (-180, 180].
double signedGap(double a, double b);

// Days between samples for a body: short enough that it never moves near 180° between two of
// them, and that its stations fall between samples rather than hide in a wide step.
double scanStep(int body);

class LongitudeSearch;

// A scan taken one step at a time, so that several scans can advance side by side in time:
// `step` hands the stretches between the last sample and the next to `stretch` and returns
// false once the end is reached. The samples are those `LongitudeSearch::scan` takes.
class ScanCursor {
 public:
  using Stretch = std::function<void(const LongitudeSample&, const LongitudeSample&)>;
  ScanCursor(const LongitudeSearch& search, double from, double to, double step);
  bool step(const Stretch& stretch);
  bool done() const { return done_; }
  // The moment scanned up to, and the share of the span done (0..1).
  double reached() const { return previous_.jd; }
  double share() const { return to_ > from_ ? (previous_.jd - from_) / (to_ - from_) : 1; }

 private:
  const LongitudeSearch& search_;
  double from_, to_, step_, next_;
  LongitudeSample previous_;
  bool done_ = false;
};

class LongitudeSearch {
 public:
  explicit LongitudeSearch(Motion motion) : motion_(std::move(motion)) {}

  LongitudeSample at(double jd) const { return motion_(jd); }
  // The station between a and b (speeds of opposite sign) to the second: the sample returned is
  // the last on a's side, so that both halves keep a single direction.
  LongitudeSample station(LongitudeSample a, LongitudeSample b) const;
  // The moment in [a, b] (one direction throughout) when the longitude is `target`, which it
  // passes between them, to `tolerance` days.
  double crossing(LongitudeSample a, LongitudeSample b, double target, double tolerance) const;

  // Calls `stretch(a, b)` for every stretch of one direction of motion from `from` to `to`,
  // sampled every `step` days; `progress` gets the share of the span done. A set `cancel` ends
  // the scan early.
  using Stretch = std::function<void(const LongitudeSample&, const LongitudeSample&)>;
  void scan(double from, double to, double step, const Stretch& stretch,
            const std::function<void(double)>& progress = {},
            const std::atomic<bool>* cancel = nullptr) const;

 private:
  Motion motion_;
};

// Whether the longitude passes `target` going from a to b in one direction, moving less than
// 180° (a target met exactly at a counts in the stretch before).
bool passes(const LongitudeSample& a, const LongitudeSample& b, double target);

}  // namespace velorin
