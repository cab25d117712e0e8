/*
 * Finds aspects between two sets of points. Default settings for each context are built from fixed
 * orb tables. A context record becomes an AspectList: its calc bits choose the kinds and its orbs,
 * stored in tenths, become degrees. findAspects judges each pair of points and keeps the first
 * kind within orb, its strength and its signed orb, then adds the parallel of declination. The
 * public wrappers only fill the point sets and choose the table to write.
 */
#include "chart/aspects.h"

#include <algorithm>
#include <cmath>

#include "foundations/angles.h"

namespace velorin {

namespace {

// Indexed by kind, with index 0 unused: kind 1 is 0°, kind 2 is 180°, kind 5 is 120°.
constexpr std::array<double, 16> kAngles = {0,  0,   180, 60, 90, 120, 150, 30,
                                            45, 135, 18,  24, 36, 72,  108, 144};

// Entry 0 is empty so that context n finds its name at index n.
constexpr std::array<const char*, kAspectContexts + 1> kContextNames = {
    "",         "Rad_Parceiro", "Mundanos",  "Cuspides",  "Rev",   "RevolX", "ProgRev",  "SinastX",
    "Composto", "Relac",        "Mundial",   "DesenvCj",  "Harm",  "PtMed",  "Estrelas", "PtArab",
    "PrSol",    "PrLua",        "Retif",     "PontosDir", "TrDia", "TrLum",  "TrRap",    "TrLen",
    "LunacaoP", "MpDirecoes",   "DirecoesX", "MpSimb",    "SimbX", "LSpace"};

bool validContext(int n) { return n >= 1 && n <= kAspectContexts; }

// Contexts that show no parallels: the dialog does not offer kind 16 and only kinds 1..5 are
// computed.
bool withoutParallels(int n) {
  for (int c : {2, 3, 6, 8, 11, 12, 14, 15, 18, 19, 24, 27, 28, 29})
    if (c == n) return true;
  return false;
}

// Contexts in which body percentages may narrow the orbs.
bool percentagesAllowed(int n) {
  for (int c : {1, 4, 9, 10, 25, 29})
    if (c == n) return true;
  return false;
}

// Default orbs in tenths of a degree: conjunction, opposition, sextile, square, trine, the
// minor kinds 6..15, and the parallel.
struct OrbRow {
  // Each field is in tenths of a degree, so 70 means a 7.0° orb. `minor` is shared by every kind
  // 6..15.
  int conjunction, opposition, sextile, square, trine, minor, parallel;
};

// Context 0 is unused; context 6 uses only its calc bits.
// clang-format off
constexpr std::array<OrbRow, kAspectContexts + 1> kDefaultOrbs = {{
    {0, 0, 0, 0, 0, 0, 0},
    {100, 100,  50,  60,  70,  20,  10},  // 1 Rad_Parceiro
    {100, 100,  50,  60,  70,  20,   0},  // 2 Mundanos
    { 50,  50,  25,  30,  35,  10,   0},  // 3 Cuspides
    {100, 100,  50,  60,  70,  20,  10},  // 4 Rev
    { 90,  90,  50,  60,  70,  20,   5},  // 5 RevolX
    {  0,   0,   0,   0,   0,   0,   0},  // 6 ProgRev
    { 90,  90,  50,  60,  70,  20,   5},  // 7 SinastX
    { 90,  90,  50,  60,  70,  20,   0},  // 8 Composto
    { 90,  90,  50,  60,  70,  20,   5},  // 9 Relac
    {100, 100,  50,  60,  70,  20,  10},  // 10 Mundial
    {100, 100,  50,  60,  70,  20,  10},  // 11 DesenvCj
    {100, 100,  50,  60,  70,  20,   0},  // 12 Harm
    { 50,  50,  25,  30,  35,  10,   5},  // 13 PtMed
    { 10,  10,   0,   0,   0,   0,   0},  // 14 Estrelas: a degree, as stars are read
    { 50,  50,  25,  30,  35,  10,   0},  // 15 PtArab
    { 20,  20,  15,  15,  15,   0,   5},  // 16 PrSol
    { 40,  40,  40,  40,  40,   0,   5},  // 17 PrLua
    { 80,  80,  80,  80,  80,   0,   0},  // 18 Retif
    { 90,  90,  50,  60,  70,  20,   0},  // 19 PontosDir
    { 90,  90,  50,  60,  70,  20,   5},  // 20 TrDia
    { 90,  90,  50,  60,  70,  20,   5},  // 21 TrLum
    { 60,  60,  40,  40,  50,  20,   5},  // 22 TrRap
    { 80,  80,  40,  50,  50,  20,   5},  // 23 TrLen
    {100, 100,  50,  60,  70,  20,   0},  // 24 LunacaoP
    { 90,  90,  50,  60,  70,  20,  10},  // 25 MpDirecoes
    { 90,  90,  50,  60,  70,  20,   5},  // 26 DirecoesX
    { 90,  90,  50,  60,  70,  20,   0},  // 27 MpSimb
    { 90,  90,  50,  60,  70,  20,   0},  // 28 SimbX
    { 80,  80,  50,  60,  70,  20,   0},  // 29 LSpace
}};
// clang-format on

// Takes the place of a zero orb, so that only exact aspects count.
constexpr double kZeroOrb = 0.0000001;

// Unsigned distance 0..180 between two longitudes, also when one has moved past 360.
double separationOf(double a, double b) { return separation(std::fmod(a - b, 360.0)); }

// Keeps a count within 0..kBodySlots-1, so loops over 1..count stay inside the arrays.
int clampCount(int n) { return std::clamp(n, 0, kBodySlots - 1); }

}  // namespace

double aspectAngle(int kind) {
  // Kind 16, the parallel, also gives 0 because it has no longitude angle.
  return kind >= 1 && kind <= 15 ? kAngles[static_cast<std::size_t>(kind)] : 0;
}

std::string_view aspectContextName(int context) {
  return validContext(context) ? kContextNames[static_cast<std::size_t>(context)] : "";
}

AspectSettings defaultAspectSettings() {
  AspectSettings s;
  for (int n = 1; n <= kAspectContexts; ++n) {
    AspectContext& c = s.contexts[static_cast<std::size_t>(n)];
    bool noParallel = withoutParallels(n);
    for (int k = 1; k <= kAspectKinds; ++k) c.offered[static_cast<std::size_t>(k)] = true;
    // The parallel is offered only in contexts outside the no-parallel list.
    c.offered[kParallel] = !noParallel;

    const OrbRow& o = kDefaultOrbs[static_cast<std::size_t>(n)];
    c.orb[kConjunction] = o.conjunction;
    c.orb[kOpposition] = o.opposition;
    c.orb[kSextile] = o.sextile;
    c.orb[kSquare] = o.square;
    c.orb[kTrine] = o.trine;
    for (int k = kQuincunx; k <= kBiquintile; ++k) c.orb[static_cast<std::size_t>(k)] = o.minor;
    c.orb[kParallel] = o.parallel;

    // calc is a bitmask in which bit k-1 switches on kind k. 31 sets bits 0..4, which are kinds
    // 1..5. 32799 is 32768 + 31: kinds 1..5 plus bit 15, the parallel. 3 gives only the
    // conjunction and the opposition, for context 14.
    c.calc = n == 14 ? 3 : noParallel ? 31 : 32799;
    // In the allowed contexts the percentages start both allowed and in use.
    c.percentAllowed = c.percentUsed = percentagesAllowed(n);
  }
  s.bodyPercent[kSun] = s.bodyPercent[kMoon] = 100;
  for (int b = kMercury; b <= kJupiter; ++b) s.bodyPercent[static_cast<std::size_t>(b)] = 90;
  for (int b = kSaturn; b <= kPluto; ++b) s.bodyPercent[static_cast<std::size_t>(b)] = 80;
  s.bodyPercent[kAscendant] = s.bodyPercent[kMidheaven] = 100;
  for (int b = kNorthNode; b <= kSouthNode; ++b) s.bodyPercent[static_cast<std::size_t>(b)] = 40;
  return s;
}

ContextInUse contextOf(const AspectSettings& settings, int context) {
  ContextInUse use;
  // With every body at 100% the orbs stay unscaled. An invalid context leaves the record as
  // default-constructed.
  use.percent.fill(100);
  if (!validContext(context)) return use;
  use.record = settings.contexts[static_cast<std::size_t>(context)];
  // Body percentages come from the settings only in contexts that allow them. buildAspectList also
  // checks the record's own flags.
  if (percentagesAllowed(context)) use.percent = settings.bodyPercent;
  return use;
}

AspectList buildAspectList(const AspectContext& record) {
  AspectList list;
  for (int k = 1; k <= 15; ++k) {
    // Bit k-1 of calc selects kind k. Entries stay in increasing kind order, which matters because
    // findAspects keeps the first one that fits.
    if (((record.calc >> (k - 1)) & 1) == 0) continue;
    list.entries[static_cast<std::size_t>(list.count++)] = {
        aspectAngle(k), k, record.orb[static_cast<std::size_t>(k)] / 10.0};
  }
  // Bit 15 alone above the longitude kinds: a value with higher bits set is not a parallel.
  list.parallel = (record.calc >> 15) == 1;
  // The parallel orb is also stored in tenths, so 10 becomes 1.0°.
  if (list.parallel) list.parallelOrb = record.orb[kParallel] / 10.0;
  // Percentages apply only when the record both allows them and has them in use.
  list.usePercentages = record.percentAllowed && record.percentUsed;
  return list;
}

bool contraParallel(double declinationA, double declinationB) {
  // For +20 and -20 the sum is 0 and the difference 40, so the pair is contra-parallel. For +20
  // and +20 it is not.
  return std::fabs(declinationA + declinationB) < std::fabs(declinationA - declinationB);
}

PointSet bodyPoints(const ChartRecord& chart) {
  PointSet p;
  // Copies the chart's per-body arrays whole, for slots 1..32.
  p.longitude = chart.positions.longitude;
  p.speed = chart.positions.speed;
  p.declination = chart.positions.declination;
  p.computed = chart.positions.computed;
  return p;
}

void findAspects(bool applying, int rows, int columns, AspectTable& table, const PointSet& a,
                 const PointSet& b, const AspectList& list, const BodyPercentages& percent) {
  // Clearing first keeps cells from an earlier call from surviving in pairs skipped now.
  table = AspectTable{};
  // The 0-means-all rule is applied before clamping, because clamping would leave 0 unchanged.
  if (columns == 0) columns = kBodySlots - 1;
  rows = clampCount(rows);
  columns = clampCount(columns);

  // Within one set of points every pair is judged the same both ways round: judge it once and
  // mirror it.
  const bool mirrored = &a == &b && rows == columns;
  // Mirroring requires the same object passed as both sets and a square range. The inner loop then
  // starts at r, so each unordered pair is judged once.
  for (std::size_t r = 1; r <= static_cast<std::size_t>(rows); ++r) {
    if (!a.computed[r]) continue;
    for (std::size_t c = mirrored ? r : 1; c <= static_cast<std::size_t>(columns); ++c) {
      if (!b.computed[c]) continue;
      int& kind = table.kind[r][c];
      // The separation is folded into 0..180, so longitudes 350 and 10 give 20.
      double sep = separationOf(a.longitude[r], b.longitude[c]);

      // The loop ends as soon as a kind is set, so an earlier kind takes precedence over a later
      // one.
      for (int i = 0; i < list.count && kind == 0; ++i) {
        const AspectList::Entry& aspect = list.entries[static_cast<std::size_t>(i)];
        double dist = std::fabs(sep - aspect.angle);
        double orb = aspect.orb == 0 ? kZeroOrb : aspect.orb;
        // The pair is tested against the full orb first, before percentages can narrow it.
        if (dist > orb) continue;

        // The factor is the mean of the two bodies' percentages. With 100 and 80 it is 0.9, so a
        // 7° orb becomes 6.3°.
        double factor = list.usePercentages ? (percent[r] + percent[c]) * 0.5 / 100 : 1.0;
        double effective = orb * factor;
        // Bodies whose percentages take the orb to nothing still meet in an exact aspect,
        // as under a zero orb, and the strength never divides by zero.
        if (effective <= 0) effective = kZeroOrb;
        if (dist > effective) continue;

        kind = aspect.kind;
        // Strength runs 0..5 from the edge of the orb to exact. With an effective orb of 6.3 and a
        // distance of 0.63: 5.67 * 5 / 6.3 = 4.5, which rounds to 5.
        table.strength[r][c] = static_cast<int>(roundHalfAway((effective - dist) * 5 / effective));
        // The orb is stored in whole degrees, rounded half away from zero.
        int orbValue = static_cast<int>(roundHalfAway(dist));
        if (applying) {
          // Where both points stand a hundredth of a day later.
          double later =
              separationOf(a.longitude[r] + a.speed[r] / 100, b.longitude[c] + b.speed[c] / 100);
          // If a hundredth of a day later the pair is farther from exact, the aspect is separating
          // and its orb is negated. Otherwise it is applying and stays positive.
          if (std::fabs(later - aspect.angle) > dist) orbValue = -orbValue;
        }
        table.orb[r][c] = orbValue;
      }

      // Comparing the absolute declinations counts parallels and contra-parallels alike. Adding
      // kParallel keeps the longitude kind, so a trine with a parallel becomes 21 and a parallel
      // alone is 16.
      if (list.parallel &&
          std::fabs(std::fabs(a.declination[r]) - std::fabs(b.declination[c])) <= list.parallelOrb)
        kind += kParallel;
      // The mirrored cell gets the same kind, including any parallel, and the same strength and
      // orb.
      if (mirrored) {
        table.kind[c][r] = kind;
        table.strength[c][r] = table.strength[r][c];
        table.orb[c][r] = table.orb[r][c];
      }
    }
  }
}

void chartAspects(int context, bool applying, int rows, int columns, ChartRecord& chart,
                  const AspectSettings& settings) {
  ContextInUse use = contextOf(settings, context);
  PointSet points = bodyPoints(chart);
  // Passing the same PointSet as both sets lets findAspects mirror the table when rows equals
  // columns.
  findAspects(applying, rows, columns, chart.aspects, points, points, buildAspectList(use.record),
              use.percent);
}

void mundaneAspects(int context, ChartRecord& chart, const AspectSettings& settings) {
  ContextInUse use = contextOf(settings, context);
  PointSet points;
  for (std::size_t b = 1; b < kBodySlots; ++b) {
    // Each house counts as 30°: house 3 at housePosition 0.5 gives 60 + 15 = 75.
    points.longitude[b] = (chart.house[b] - 1) * 30.0 + chart.housePosition[b] * 30.0;
    points.speed[b] = 1.0;
    points.computed[b] = chart.positions.computed[b];
  }
  constexpr int kAll = kBodySlots - 1;
  findAspects(false, kAll, kAll, chart.mundaneAspects, points, points, buildAspectList(use.record),
              use.percent);
}

void cuspAspects(int context, ChartRecord& chart, const AspectSettings& settings) {
  ContextInUse use = contextOf(settings, context);
  PointSet cusps;
  PointSet bodies;
  // Only bodies 1..12 are copied. Every cusp counts as computed.
  for (std::size_t i = 1; i <= 12; ++i) {
    cusps.longitude[i] = chart.cusp[i];
    cusps.computed[i] = true;
    bodies.longitude[i] = chart.positions.longitude[i];
    bodies.computed[i] = chart.positions.computed[i];
  }
  // Cusps and bodies are separate objects, so this table is never mirrored.
  findAspects(false, 12, 12, chart.cuspAspects, cusps, bodies, buildAspectList(use.record),
              use.percent);
}

void interAspects(int context, bool applying, int rows, int columns, const ChartRecord& natal,
                  ChartRecord& chart, const AspectSettings& settings) {
  // The chart is passed as the moving set and the natal chart as the still set.
  interAspectTable(context, applying, rows, columns, chart, natal, chart.interAspects, settings);
}

void interAspectTable(int context, bool applying, int rows, int columns, const ChartRecord& moving,
                      const ChartRecord& still, AspectTable& table, const AspectSettings& settings) {
  ContextInUse use = contextOf(settings, context);
  PointSet held = bodyPoints(still);
  // With the still chart's speeds at zero, applying or separating depends only on the moving
  // chart's motion.
  held.speed.fill(0);
  findAspects(applying, rows, columns, table, bodyPoints(moving), held,
              buildAspectList(use.record), use.percent);
}

}  // namespace velorin
