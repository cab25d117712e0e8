#pragma once
// One chart: the birth data as entered, the moment and settings it was computed with, the
// positions of all chart points, houses, four aspect tables and the derived tables. The
// workspace holds the five chart slots every window, technique and print reads.
#include <array>
#include <string>

#include "chart/ephemeris.h"

namespace velorin {

// The head of a chart, copied as a unit between slots, into the history and the settings.
// Texts count characters: name and place up to 40, date and time 11, zone 9, latitude 10,
// longitude 11 (longer texts are cut by whoever fills them).
struct BirthData {
  std::string name;
  std::string place;
  std::string dateText;  // "+dd.mm.yyyy", always Gregorian
  std::string timeText;  // "hh:mm:ss", 24-hour local civil time
  int month = 0;
  int calendar = 1;      // 1 entered in the Gregorian calendar, 0 in the Julian
  std::string zoneText;  // "03.00 W", "05.30 E", "00.00 GMT"
  bool daylightSaving = false;  // carried and shown; the zone text is used as it stands
  std::string latitudeText;     // "23.33.00 S"
  std::string longitudeText;    // "046.38.00 W"
  int chartId = -1;             // row of the chart table, -1 when not from it

  bool operator==(const BirthData&) const = default;
};

inline constexpr std::size_t kNameCapacity = 40;
inline constexpr std::size_t kPlaceCapacity = 40;
inline constexpr std::size_t kDateCapacity = 11;
inline constexpr std::size_t kTimeCapacity = 11;
inline constexpr std::size_t kZoneCapacity = 9;
inline constexpr std::size_t kLatitudeCapacity = 10;
inline constexpr std::size_t kLongitudeCapacity = 11;

using BodyInts = std::array<int, kBodySlots>;

// Aspects between two sets of points: row r (1..32) of the first set against column c (1..32)
// of the second. kind: 0 none, 1..15 the aspect, 16 parallel only, 17..31 aspect k + parallel.
// strength 0..5. orb: whole degrees from exact, positive applying and negative separating when
// the motion was judged.
struct AspectTable {
  using Matrix = std::array<BodyInts, kBodySlots>;
  Matrix kind{};
  Matrix strength{};
  Matrix orb{};
};

struct CuspZone {
  double outer = 0;  // where the cusp's orb begins
  double inner = 0;  // where its inner zone begins
};

struct ChartRecord {
  BirthData birth;

  // Computation header.
  double jdUT = 0;
  double ramc = 0;  // radians
  int zodiacMode = 0;
  double ayanamsa = 0;
  int techniqueParam = 0;
  int techniqueParam2 = 0;
  int houseSystem = 0;
  // The system whose cusps stand in for houseSystem where that one cannot be cast at the
  // chart's latitude (inside the polar circles, or houses without width at a pole): Porphyry,
  // 7; -1 when the cusps are houseSystem's own.
  int fallbackHouseSystem = -1;
  int direction = 1;

  // Positions by body index (longitude, latitude, speed, declination, right ascension,
  // distance, longitude in sign) and which of them were computed.
  PositionBlock positions;
  // Entry 0 = 32; entries 1..32 the body indices by ascending longitude.
  BodyInts order{};

  // House placement.
  BodyInts house{};
  BodyInts houseByOrb{};
  BodyInts houseInOther{};
  BodyValues housePosition{};

  AspectTable aspects;
  AspectTable interAspects;
  AspectTable cuspAspects;
  AspectTable mundaneAspects;

  // Derived tables.
  std::array<int, 11> dignityMarks{};  // bodies 1..10
  std::array<int, 8> elementSums{};    // 1..4 fire, earth, air, water; 5..7 modalities
  BodyInts dispositor{};
  BodyInts coDispositor{};

  // Houses: entries 1..12; cusp[0] repeats cusp 12 and cusp[13] cusp 1.
  std::array<double, 14> cusp{};
  std::array<double, 14> cuspDeclination{};
  std::array<double, 14> cuspRightAscension{};
  std::array<CuspZone, 14> cuspZone{};

  std::array<int, 13> houseRuler{};    // cusps 1..12
  std::array<int, 13> houseCoRuler{};  // cusps 1..12
  std::array<int, 14> houseWeights{};  // houses 1..12

  // Shorthands for the position arrays.
  BodyValues& longitude() { return positions.longitude; }
  const BodyValues& longitude() const { return positions.longitude; }
};

// Cuts a text to a capacity counted in characters.
std::string cutText(const std::string& text, std::size_t capacity);

// The birth data and computation header of `from` (moment, sidereal time, zodiac and ayanamsa,
// technique parameters, house system, direction) into `to`, whose computed part stays as it is.
void copyHeader(const ChartRecord& from, ChartRecord& to);

inline constexpr int kSlotCount = 5;

// The five chart slots and who is current. Slot roles: 0 scratch (harmonic chart, midpoints),
// 1 natal, 2 the prediction chart of every technique or the synastry partner, 3 composite,
// pre-natal or chart under test, 4 relationship, local space or the natal copy of the
// rectification.
class Workspace {
 public:
  ChartRecord& slot(int index);
  const ChartRecord& slot(int index) const;
  ChartRecord& current() { return slot(currentSlot_); }
  ChartRecord& other() { return slot(otherSlot_); }
  ChartRecord& natal() { return slot(1); }

  int currentSlot() const { return currentSlot_; }
  int otherSlot() const { return otherSlot_; }
  void setCurrentSlot(int index);
  void setOtherSlot(int index);

  // The whole record, or the birth data alone.
  void copySlot(int from, int to);
  void copyBirthData(int from, int to);

  // The technique in force and its parameters, set before a chart is prepared.
  int techniqueCode = 1;
  int zodiacType = 1;  // 1 Western, 2 Hindu
  int techniqueParam = 0;
  int techniqueParam2 = 0;
  int direction = 1;

 private:
  std::array<ChartRecord, kSlotCount> slots_{};
  int currentSlot_ = 1;
  int otherSlot_ = 1;
};

}  // namespace velorin
