#pragma once
// The chart calculation pipeline: birth data as typed to a computed chart slot. Every chart of
// every technique goes through it; the techniques differ in how the moment is chosen and
// which aspect contexts apply.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "foundations/place_clock.h"
#include "chart/chart_record.h"
#include "chart/chart_settings.h"

namespace velorin {

// The texts of the data-entry dialog (or the command line) for one chart.
struct BirthEntry {
  std::string name;
  std::string place;
  std::string date;  // in the user's date order, without sign
  bool beforeChrist = false;
  bool gregorian = true;
  std::string time;  // in the user's time format
  std::string zone;  // zone text; empty: the local mean time of the longitude
  bool daylightSaving = false;
  std::string latitude;
  std::string longitude;
};

// The entry texts (date order 1, 24-hour time) of stored birth data: a chart kept in the Julian
// calendar is entered in it again, so that computing it leaves its date and calendar as they were.
BirthEntry entryOf(const BirthData& birth);

// Splits a signed date text ("-dd.mm.yyyy", "+dd.mm.yyyy" or unsigned) into the entry's date
// and its before-Christ flag.
void setEntryDate(BirthEntry& entry, std::string date);

// Which field refused the entry; the dialog beeps, resets and focuses it.
// Place: a place name that the atlas lacks, refused by the data entry (the pipeline takes any).
enum class EntryRefusal { None = 0, Date = 1, Time = 2, Latitude = 3, Longitude = 4, Zone = 5, Place = 6 };

// Aspect context of a chart of this technique code, and of its inter-aspects (0: none).
int aspectContextFor(int techniqueCode);
int interAspectContextFor(int techniqueCode);

class ChartPipeline {
 public:
  ChartPipeline(Workspace& workspace, ChartSettingsSource& settings);

  // Checks the fields and fills the slot's birth data, Julian day and RAMC. The date check
  // uses the workspace's technique code and the natal chart of slot 1.
  EntryRefusal enterBirthData(int slot, const BirthEntry& entry, int dateOrder = 1,
                              int timeFormat = 1);
  // Zodiac mode, house system, technique parameters and direction of the slot.
  void prepareChart(int techniqueCode, int slot);
  // The ayanamsa of the slot's zodiac mode and moment (0 for the tropical zodiac).
  void setAyanamsa(int slot);
  // Positions, houses, order, aspect tables and derived tables of the slot.
  void computeChart(int techniqueCode, int slot);
  // The ephemeris flags the slot is computed with (technique settings and the slot's place);
  // they also set the library's sidereal mode and topocentric place.
  std::int32_t calcFlagsOf(int slot);
  CalcSettings calcSettingsOf(int slot);
  // The harmonic chart of order h of the current slot, built in slot 0.
  void computeHarmonicChart(int h);

  // A new natal chart in slot 1, as the data-entry dialog makes it: enter, prepare, compute,
  // and copy the birth data to slots 2..4.
  EntryRefusal computeNatal(const BirthEntry& entry, int dateOrder = 1, int timeFormat = 1);

  // The moment searches of the techniques (returns, synodic chart, Moon phase, ingress,
  // conjunction chart): given the prepared slot, they return the Julian day of the chart.
  struct SearchRequest {
    const ChartRecord& chart;
    const ChartRecord& natal;
    std::int32_t flags;
    const TechniqueSettings& technique;
  };
  using MomentSearch = std::function<double(const SearchRequest&)>;
  void setMomentSearch(int techniqueCode, MomentSearch search);

  Workspace& workspace() { return workspace_; }
  ChartSettingsSource& settings() { return settings_; }

  // Called after a chart is computed, with its technique code (the main window marks that
  // technique's cached result tabs as stale).
  std::function<void(int)> resultReset;

  // The clocks of a chart's place (the data layer's zone history): a moment found by search is
  // written on them, in the zone in force then; unset, in the zone the chart was entered with.
  std::function<PlaceClock(const BirthData&)> placeClocks;

 private:
  void applyMoment(ChartRecord& chart, double jdUT);

  Workspace& workspace_;
  ChartSettingsSource& settings_;
  std::map<int, MomentSearch> searches_;
};

}  // namespace velorin
