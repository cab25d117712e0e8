#pragma once
// Returns and the synodic chart: the moment a body comes back to its natal longitude, every such
// moment in a span, and the moment of the synodic progression (one lunation of the natal
// Sun–Moon phase for each year of life). They are the pipeline's moment searches of the return
// chart (code 20) and of the synodic chart (code 67).
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace velorin {

inline constexpr int kReturnTechnique = 20;
inline constexpr int kSynodicTechnique = 67;
inline constexpr double kMeanSynodicMonth = 29.530589;  // days

// The mean period of body 1..10 in days (0 for any other number).
double returnPeriod(int body);

// The return of `body` to `target` nearest the `k`-th period after birth, k = the whole periods
// from `natalJd` to `currentJd` rounded (at least 1), to a second. Steps are bounded to a
// fraction of the period, so the search never jumps a cycle; where they do not settle (a station
// near the target) the crossing is bracketed on the ephemeris. NaN when none is found.
double returnSearch(int body, std::int32_t flags, double natalJd, double currentJd, double target);

// Every moment in [from, to] at which `body` stands at `target`, in order: each pass of a
// retrograde loop is its own moment.
std::vector<double> findReturns(int body, std::int32_t flags, double target, double from, double to,
                                const std::function<void(double)>& progress = {},
                                const std::atomic<bool>* cancel = nullptr);

// The ephemeris flags a return is searched with: a sidereal chart (`zodiacMode` not 0) returns
// to the tropical natal place unless sidereal returns are asked for.
std::int32_t returnFlags(std::int32_t chartFlags, int zodiacMode, bool siderealReturns);

// The synodic chart's moment for `currentJd`: the natal phase Φ = Moon − Sun (a new-Moon birth
// gives 360) found in the lunation of the whole years of age and in the next, interpolated by the
// fraction of the year.
double synodicSearch(double currentJd, std::int32_t flags, double natalSun, double natalMoon,
                     double natalJd);

// The return search (body in the chart's technique parameter, natal longitude of that body as
// target; tropical unless the technique settings ask for sidereal returns) and the synodic search.
class ChartPipeline;
void registerReturnSearches(ChartPipeline& pipeline);

}  // namespace velorin
