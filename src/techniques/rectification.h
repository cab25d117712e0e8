#pragma once
// Rectification from life events: for every fact of the native's life the Sun, Ascendant and
// Midheaven are progressed to the fact date, forwards ("Pr") and backwards ("PN", pre-natal), and
// their aspects to natal Sun..Pluto found. The user selects the angle aspects believed to time the
// event; the selections vote for the distance of the angles from exactness (the histogram), and a
// search over trial birth times around the given one scores how nearly each time makes them exact.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"

namespace velorin {

class ChartPipeline;

inline constexpr int kRectificationTechnique = 62;
inline constexpr int kRectificationContextSun = 16;     // "PrSol": the progressed Sun points
inline constexpr int kRectificationContextAngles = 18;  // "Retif": the progressed angles
inline constexpr int kMaxFacts = 100;
inline constexpr int kMaxSelections = 14;
inline constexpr int kFactPoints = 6;   // 1 Sun Pr, 2 Sun PN, 3 Asc Pr, 4 Asc PN, 5 MC Pr, 6 MC PN
inline constexpr int kAnglePoints = 4;  // the selectable points 3..6, numbered 1..4
inline constexpr int kFactBodies = 10;  // natal Sun..Pluto
inline constexpr std::size_t kFactDescriptionCapacity = 50;
inline constexpr int kImportanceDefault = 2;
// The graph's span: ±10° of the angles, counted as ±40 minutes of birth time.
inline constexpr int kScoreSpanDegrees = 10;
inline constexpr double kMinutesPerDegree = 4.0;
inline constexpr int kTrialSpanMinutes = 40;
inline constexpr double kAngleNominalSpeed = 30.0;  // degrees a day, so that orbs keep their sign

// The language key of fact point 1..6 ("Sol Pr", "Sol PN", "Asc Pr", "Asc PN", "MC Pr", "MC PN");
// "" for another number.
const char* factPointKey(int point);
// The selectable angle point s (1..4) as a fact point (3..6).
constexpr int factPointOfAngle(int s) { return s + 2; }
// A selection code 256 s + c and back.
constexpr int selectionCode(int s, int c) { return 256 * s + c; }
constexpr int selectionPoint(int code) { return code / 256; }
constexpr int selectionBody(int code) { return code % 256; }

using FactBodyInts = std::array<int, kFactBodies + 1>;  // natal bodies 1..10

// The progressed points of one fact and their aspects to natal Sun..Pluto.
struct FactAnalysis {
  std::array<double, kFactPoints + 1> longitude{};  // points 1..6
  std::array<int, kFactPoints + 1> house{};         // natal house-by-orb codes
  std::array<FactBodyInts, kFactPoints + 1> kind{};  // point p against natal body c, 0 none
  std::array<FactBodyInts, kAnglePoints + 1> orb{};  // angle s against body c, whole degrees,
                                                     // positive applying
};

struct Fact {
  std::string description;  // up to 50 characters
  std::string dateText;     // "+dd.mm.yyyy", Gregorian
  int importance = kImportanceDefault;  // 0 none .. 3 very important
  std::array<FactBodyInts, kAnglePoints + 1> weight{};  // 0..3 per angle s and body c
  std::vector<int> selected;                            // codes 256 s + c, in selection order
  FactAnalysis analysis;

  Fact();
  bool isSelected(int s, int c) const;
  // The selection mask of angle s: bit c - 1 for each selected body c.
  int mask(int s) const;
};

// The moment of a fact: its date at the natal clock time and zone (Julian day UT); NaN when the
// date cannot be read.
double factJulianDay(const ChartRecord& natal, const std::string& dateText);

// The progressed points of a fact date and their aspects to the natal chart. A sidereal chart is
// worked in the tropical zodiac (its places turned back with the natal ayanamsa), so that the
// angles, which the library gives tropical, meet the bodies in one zodiac.
FactAnalysis analyseFact(const ChartRecord& natal, double factJd, std::int32_t flags,
                         const AspectSettings& aspects);

// --- Editing the facts (the tab and the command line alike) ---

enum class FactRefusal { None, Full, Duplicate, BadDate };
// Appends a new fact (importance 2, weights 1, nothing selected) with its analysis. Refused when
// there are 100 facts, when a fact of the same description and date exists, or when the date
// cannot be read.
FactRefusal addFact(std::vector<Fact>& facts, const ChartRecord& natal, std::string description,
                    const std::string& dateText, std::int32_t flags, const AspectSettings& aspects);
// Recomputes every fact's analysis (new natal data or settings).
void analyseFacts(std::vector<Fact>& facts, const ChartRecord& natal, std::int32_t flags,
                  const AspectSettings& aspects);
// Selects the aspect of angle s (1..4) to body c (1..10): only a cell that holds an aspect, not
// selected yet, while fewer than 14 are. False when nothing changed.
bool selectAspect(Fact& fact, int s, int c);
bool unselectAspect(Fact& fact, int s, int c);

// --- The stored form ---

// "Asp": 40 characters, position (s - 1) x 10 + c holding "0" when not selected and "1" + weight
// when selected.
std::string encodeSelections(const Fact& fact);
// Reads an "Asp" text into the fact's selections and weights. A text of another length selects
// nothing; characters other than "1".."4" are ignored; at most 14 selections are taken.
void decodeSelections(const std::string& text, Fact& fact);
// The importance read from storage, clamped to 0..3.
int clampImportance(int importance);
// "DJ": the Julian day of the date at 12:00 UT, rounded half away from zero; and back.
int factDayNumber(const std::string& dateText);
std::string factDateText(int dayNumber);

// --- Scores ---

// The histogram: bucket o + 10 for signed orbs o = -10..+10, each selection adding weight x
// importance; a selection whose cell holds no aspect, or whose orb has no bucket, adds nothing.
struct RectificationHistogram {
  std::array<int, 2 * kScoreSpanDegrees + 1> bucket{};
  int largest = 1;
  // The index of the bucket holding the largest value when exactly one does, else -1.
  int peak() const;
};
RectificationHistogram scoreHistogram(const std::vector<Fact>& facts);

struct Trial {
  int minutes = 0;  // from the given birth time
  double jdUT = 0;
  double score = 0;
};
struct RectificationSearch {
  std::vector<Trial> trials;  // in increasing minutes
  int best = -1;              // index of the best trial; -1 when nothing was searched
  bool cancelled = false;
};
// Called after each trial with the trials done and their total; the search stops early when
// `cancel` becomes true.
using TrialProgress = std::function<void(int done, int total)>;

// Scores every trial birth time from -span to +span minutes (one a minute) around the natal one:
// the natal bodies at the trial moment, the progressed angles of each fact's date from it, and for
// every selection weight x importance x (1 - distance / orb) while the aspect selected is within
// its orb (otherwise it casts no vote). The best trial scores highest, the nearest the given time
// among equals.
RectificationSearch searchBirthTime(const ChartRecord& natal, const std::vector<Fact>& facts,
                                    std::int32_t flags, const AspectSettings& aspects,
                                    const TrialProgress& progress = {},
                                    const std::atomic<bool>* cancel = nullptr,
                                    int spanMinutes = kTrialSpanMinutes);

// The chart under test: the natal birth data moved by `minutes`, its date and time texts in the
// natal zone.
BirthData trialBirthData(const ChartRecord& natal, int minutes);
// The chart under test computed into slot 3 and a copy of the natal chart into slot 4.
void computeTestChart(ChartPipeline& pipeline, int minutes);

// --- Rows for lists and printed pages ---

struct FactAspect {
  int kind = 0;
  int body = 0;
  int orb = 0;
  int weight = 1;
};
struct FactRow {
  std::string description;
  std::string dateText;
  int importance = kImportanceDefault;
  // The selected aspects of Asc Pr, Asc PN, MC Pr and MC PN (entries 1..4), in selection order.
  std::array<std::vector<FactAspect>, kAnglePoints + 1> aspects;
};
std::vector<FactRow> factRows(const std::vector<Fact>& facts);

}  // namespace velorin
