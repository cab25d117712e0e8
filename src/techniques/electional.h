#pragma once
// Elections by hand: the moment near a chart's time at which a body (or the Midheaven) stands at
// a chosen longitude, so that dropping its symbol elsewhere on the wheel moves the chart there;
// and the stack of accepted moments that undo and redo walk.
#include <array>
#include <cstdint>

#include "chart/chart_record.h"

namespace velorin {

class ChartPipeline;
struct CalcSettings;

inline constexpr int kElectionalTechnique = 110;

// Whether a body can be elected: the Sun .. Pluto or the Midheaven.
bool electableBody(int body);

// The longitude of `body` (1..10, or 12 the Midheaven of the place) at `jdUT` in the zodiac of
// `calc`, as the chart computed with those settings shows it.
double electionalLongitude(int body, double jdUT, const CalcSettings& calc);

// The moment nearest `start` at which `body` stands at `target` in the zodiac of `calc`: a first
// step at the body's mean motion (the short way round), then steps of its speed.
double electionalMoment(int body, double start, double target, const CalcSettings& calc);

// Moves the natal chart of slot 1 to `jdUT`: its date and time texts in its own zone, then the
// chart computed again. False, and nothing changed, for a moment outside the usable date range.
bool moveNatalTo(ChartPipeline& pipeline, double jdUT);

// The accepted moments: entry 0 the chart's starting moment, drops in entries 1..100.
class ElectionStack {
 public:
  static constexpr int kTop = 100;

  // Every entry 0 and `start` in entry 0.
  void reset(double start);
  // Forgets the drops without clearing the entries (a new chart is being entered).
  void forget() { size_ = 0; }
  // An accepted drop above the current position; past 100 the oldest drop is dropped.
  void push(double jdUT);
  bool canUndo() const { return position_ > 0; }
  bool canRedo() const { return position_ < size_; }
  // The moment at the new position; the position unchanged (and its moment) when not possible.
  double undo();
  double redo();

  double current() const { return entries_[static_cast<std::size_t>(position_)]; }
  double entry(int i) const { return entries_[static_cast<std::size_t>(i)]; }
  int position() const { return position_; }
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::array<double, kTop + 1> entries_{};
  int position_ = 0;
  int size_ = 0;
};

}  // namespace velorin
