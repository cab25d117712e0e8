/*
 * Computes the midpoints of a chart's bodies and the positions of a list of fixed stars, each with
 * its house in that chart and its aspects to natal points 1..12. It also splits star designations
 * and orders star lists. Midpoint rows are built first, then passed in batches of 32 through
 * findAspects against the natal points, using the midpoint aspect context. A star takes its
 * aspects from the first entry of the star context's aspect list whose angle its separation from
 * the natal body meets within orb. parseDesignation reads designations with the two name tables,
 * and both order functions return indexes into the star list without reordering it.
 */
#include "techniques/midpoints_harmonics_stars.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "foundations/angles.h"
#include "foundations/sort_key.h"

namespace velorin {

namespace {

// A negative index would wrap to a huge size_t.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

struct Named {
  const char* code;
  const char* name;
};

// A letter's number is its place here plus one (Alfa 1, Omega 24), as greekLetterName and
// parseDesignation count it.
constexpr Named kGreek[] = {
    {"al", "Alfa"},   {"be", "Beta"},   {"ga", "Gama"},     {"de", "Delta"},   {"ep", "Epsilon"},
    {"ze", "Zeta"},   {"et", "Eta"},    {"th", "Theta"},    {"io", "Iota"},    {"ka", "Kapa"},
    {"la", "Lambda"}, {"mu", "Mu"},     {"nu", "Nu"},       {"xi", "Xi"},      {"omi", "Omicron"},
    {"pi", "Pi"},     {"rh", "Rho"},    {"si", "Sigma"},    {"ta", "Tau"},     {"up", "Upsilon"},
    {"ph", "Phi"},    {"ch", "Chi"},    {"ps", "Psi"},      {"ome", "Omega"},
};

// The 88 IAU constellations by abbreviation, with their Latin names.
constexpr Named kConstellations[] = {
    {"And", "Andromeda"},        {"Ant", "Antlia"},           {"Aps", "Apus"},
    {"Aqr", "Aquarius"},         {"Aql", "Aquila"},           {"Ara", "Ara"},
    {"Ari", "Aries"},            {"Aur", "Auriga"},           {"Boo", "Bootes"},
    {"Cae", "Caelum"},           {"Cam", "Camelopardalis"},   {"Cnc", "Cancer"},
    {"CVn", "Canes Venatici"},   {"CMa", "Canis Major"},      {"CMi", "Canis Minor"},
    {"Cap", "Capricornus"},      {"Car", "Carina"},           {"Cas", "Cassiopeia"},
    {"Cen", "Centaurus"},        {"Cep", "Cepheus"},          {"Cet", "Cetus"},
    {"Cha", "Chamaeleon"},       {"Cir", "Circinus"},         {"Col", "Columba"},
    {"Com", "Coma Berenices"},   {"CrA", "Corona Australis"}, {"CrB", "Corona Borealis"},
    {"Crv", "Corvus"},           {"Crt", "Crater"},           {"Cru", "Crux"},
    {"Cyg", "Cygnus"},           {"Del", "Delphinus"},        {"Dor", "Dorado"},
    {"Dra", "Draco"},            {"Equ", "Equuleus"},         {"Eri", "Eridanus"},
    {"For", "Fornax"},           {"Gem", "Gemini"},           {"Gru", "Grus"},
    {"Her", "Hercules"},         {"Hor", "Horologium"},       {"Hya", "Hydra"},
    {"Hyi", "Hydrus"},           {"Ind", "Indus"},            {"Lac", "Lacerta"},
    {"Leo", "Leo"},              {"LMi", "Leo Minor"},        {"Lep", "Lepus"},
    {"Lib", "Libra"},            {"Lup", "Lupus"},            {"Lyn", "Lynx"},
    {"Lyr", "Lyra"},             {"Men", "Mensa"},            {"Mic", "Microscopium"},
    {"Mon", "Monoceros"},        {"Mus", "Musca"},            {"Nor", "Norma"},
    {"Oct", "Octans"},           {"Oph", "Ophiuchus"},        {"Ori", "Orion"},
    {"Pav", "Pavo"},             {"Peg", "Pegasus"},          {"Per", "Perseus"},
    {"Phe", "Phoenix"},          {"Pic", "Pictor"},           {"Psc", "Pisces"},
    {"PsA", "Piscis Austrinus"}, {"Pup", "Puppis"},           {"Pyx", "Pyxis"},
    {"Ret", "Reticulum"},        {"Sge", "Sagitta"},          {"Sgr", "Sagittarius"},
    {"Sco", "Scorpius"},         {"Scl", "Sculptor"},         {"Sct", "Scutum"},
    {"Ser", "Serpens"},          {"Sex", "Sextans"},          {"Tau", "Taurus"},
    {"Tel", "Telescopium"},      {"Tri", "Triangulum"},       {"TrA", "Triangulum Australe"},
    {"Tuc", "Tucana"},           {"UMa", "Ursa Major"},       {"UMi", "Ursa Minor"},
    {"Vel", "Vela"},             {"Vir", "Virgo"},            {"Vol", "Volans"},
    {"Vul", "Vulpecula"},
};
// Constellation numbers 1..88 index this table, so the count must be exactly 88 for the bounds in
// constellationName and parseDesignation.
static_assert(std::size(kConstellations) == 88);

// Whole-string comparison ignoring case: the lengths must agree first, so "An" never matches
// "And".
bool sameLetters(const std::string& a, const char* b) {
  const std::size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The aspects of up to 32 points as rows against the natal points 1..12 as columns.
void aspectsToNatal(std::vector<Midpoint>& rows, std::size_t first, const ChartRecord& natal,
                    const ContextInUse& ctx, const AspectList& list) {
  PointSet points;
  // Rows go into point slots 1..count; the last batch holds whatever is left, so it may be shorter
  // than 32.
  const std::size_t count = std::min<std::size_t>(32, rows.size() - first);
  for (std::size_t k = 0; k < count; ++k) {
    points.longitude[k + 1] = rows[first + k].longitude;
    points.declination[k + 1] = rows[first + k].declination;
    points.computed[k + 1] = true;
  }
  AspectTable table;
  // Row k of the table is the batch's point k + 1, and its columns are natal points 1..12.
  findAspects(false, static_cast<int>(count), 12, table, points, bodyPoints(natal), list, ctx.percent);
  for (std::size_t k = 0; k < count; ++k)
    for (int c = 1; c <= 12; ++c) {
      rows[first + k].kind[at(c)] = table.kind[k + 1][at(c)];
      rows[first + k].strength[at(c)] = table.strength[k + 1][at(c)];
    }
}

std::vector<Midpoint> withAspects(std::vector<Midpoint> rows, const ChartRecord& natal,
                                  const AspectSettings& aspects) {
  const ContextInUse ctx = contextOf(aspects, kContextMidpoints);
  const AspectList list = buildAspectList(ctx.record);
  // 66 rows give batches starting at 0, 32 and 64, of 32, 32 and 2 rows; no rows give no call and
  // an empty result.
  for (std::size_t first = 0; first < rows.size(); first += 32) aspectsToNatal(rows, first, natal, ctx, list);
  return rows;
}

Midpoint midpointOf(const ChartRecord& chart, int a, int b) {
  const PositionBlock& p = chart.positions;
  Midpoint m;
  m.bodyA = a;
  m.bodyB = b;
  m.longitude = midpoint(p.longitude[at(a)], p.longitude[at(b)]);
  // The declination is a plain mean of the two.
  m.declination = (p.declination[at(a)] + p.declination[at(b)]) / 2;
  // The house is taken from the cusps of the chart the midpoint belongs to, not from the natal
  // chart.
  m.house = houseByOrb(chart.cuspZone, m.longitude);
  return m;
}

}  // namespace

std::vector<Midpoint> focusMidpoints(const ChartRecord& chart, int focus, const ChartRecord& natal,
                                     const AspectSettings& aspects) {
  std::vector<Midpoint> rows;
  // Without a computed check, a focus within 1..12 also gets a row paired with itself.
  for (int r = 1; r <= 12; ++r) rows.push_back(midpointOf(chart, focus, r));
  return withAspects(std::move(rows), natal, aspects);
}

std::vector<Midpoint> allMidpoints(const ChartRecord& chart, const ChartRecord& natal,
                                   const AspectSettings& aspects) {
  std::vector<Midpoint> rows;
  // Each unordered pair of computed bodies appears once, a below b: twelve computed bodies give 66
  // rows.
  for (int a = 1; a < kBodySlots; ++a)
    for (int b = a + 1; b < kBodySlots; ++b)
      if (chart.positions.computed[at(a)] && chart.positions.computed[at(b)]) rows.push_back(midpointOf(chart, a, b));
  return withAspects(std::move(rows), natal, aspects);
}

const char* greekLetterName(int letter) {
  // A number out of range gives an empty name; the same holds for constellationName.
  return letter >= 1 && letter <= 24 ? kGreek[letter - 1].name : "";
}

const char* constellationName(int constellation) {
  return constellation >= 1 && constellation <= 88 ? kConstellations[constellation - 1].name : "";
}

Designation parseDesignation(const std::string& text) {
  Designation d;
  std::string s = text;
  // Only leading spaces and commas and trailing spaces are trimmed; text of nothing but these
  // becomes empty.
  s.erase(0, s.find_first_not_of(" ,"));
  s.erase(s.find_last_not_of(' ') + 1);
  // The constellation: the last three letters, when they name one.
  if (s.size() >= 3) {
    const std::string tail = s.substr(s.size() - 3);
    for (int c = 1; c <= 88; ++c)
      if (sameLetters(tail, kConstellations[c - 1].code)) {
        d.constellation = c;
        d.constellationCode = kConstellations[c - 1].code;
        s.erase(s.size() - 3);
        break;
      }
  }
  // The Greek letter (the longest that matches), or a Flamsteed number; the rest is a suffix.
  std::size_t letters = 0;
  while (letters < s.size() && std::isalpha(static_cast<unsigned char>(s[letters]))) ++letters;
  // The whole leading run of letters must equal a code, so "alp" matches no letter and all of it
  // stays in the suffix.
  for (int l = 1; l <= 24 && d.letter == 0; ++l)
    if (letters > 0 && sameLetters(s.substr(0, letters), kGreek[l - 1].code)) d.letter = l;
  if (d.letter != 0) s.erase(0, letters);
  else if (s.rfind("80", 0) == 0 && (s.size() == 2 || !std::isdigit(static_cast<unsigned char>(s[2])))) {
    d.letter = 80;
    s.erase(0, 2);
  }
  d.suffix = s;
  return d;
}

std::vector<FixedStar> fixedStars(const ChartRecord& chart, std::int32_t flags,
                                  const ChartRecord& natal, const std::vector<StarEntry>& list,
                                  const AspectSettings& aspects) {
  std::vector<FixedStar> stars;
  // The aspect list is built once for all stars.
  const AspectList aspectList = buildAspectList(contextOf(aspects, kContextStars).record);
  for (const StarEntry& entry : list) {
    FixedStar s;
    s.name = entry.name;
    s.designation = entry.designation;
    // A separate copy is handed to the library, so the entry's own designation stays as given.
    std::string found = entry.designation;
    const BodyPosition p = calcFixedStar(found, flags, chart.jdUT);
    s.computed = p.computed;
    // The library answers "Name,designation": keep the catalogue's designation.
    if (const auto comma = found.find(','); comma != std::string::npos) s.designation = found.substr(comma + 1);
    s.parts = parseDesignation(s.designation);
    // Without a comma, find gives npos and the whole answer becomes the name.
    if (s.name.empty()) s.name = found.substr(0, found.find(','));
    s.longitude = p.longitude;
    s.latitude = p.latitude;
    s.rightAscension = p.rightAscension;
    s.declination = p.declination;
    s.dailyMotion = p.speed;
    // The magnitude is looked up by the entry's designation, not by the one the library answered.
    s.magnitude = s.computed ? fixedStarMagnitude(entry.designation) : 0;
    // An uncomputed star is still listed, with no house and no aspects set.
    if (s.computed) {
      s.house = houseByOrb(chart.cuspZone, s.longitude);
      for (int j = 1; j <= 12; ++j) {
        if (!natal.positions.computed[at(j)]) continue;
        const double sep = separation(s.longitude - natal.longitude()[at(j)]);
        // The first entry within orb wins, so the list's order settles a separation that fits two
        // aspects.
        for (int i = 0; i < aspectList.count; ++i)
          if (std::fabs(sep - aspectList.entries[at(i)].angle) <= aspectList.entries[at(i)].orb) {
            s.kind[at(j)] = aspectList.entries[at(i)].kind;
            break;
          }
      }
    }
    stars.push_back(std::move(s));
  }
  return stars;
}

std::vector<int> alphabeticalOrder(const std::vector<FixedStar>& stars) {
  // Accented names sort with their base letter ("Régulo" among the R's), as the parts do.
  std::vector<std::string> names;
  for (const FixedStar& star : stars) names.push_back(star.name);
  std::vector<int> order;
  // The indexes index `stars`, in the order of their names.
  for (std::size_t i : alphabeticalOrder(names)) order.push_back(static_cast<int>(i));
  return order;
}

std::vector<int> zodiacalOrder(const std::vector<FixedStar>& stars) {
  std::vector<int> order(stars.size());
  std::iota(order.begin(), order.end(), 0);
  // A stable sort keeps stars of equal longitude in list order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return stars[at(a)].longitude < stars[at(b)].longitude; });
  return order;
}

}  // namespace velorin
