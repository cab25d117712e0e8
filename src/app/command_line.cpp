#include "app/command_line.h"

#include <map>
#include <optional>

#include "app/chart_report.h"
#include "chart/chart_record.h"
#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {

namespace {

constexpr const char* kUsage =
    "usage: velorin [--home DIR] [--version | --help]\n"
    "       velorin [--home DIR] chart [birth] [technique options] [--set \"Section:Key=Value\"]..."
    " [--json]\n"
    "birth: --name T --place T --date [+|-]dd.mm.yyyy --time hh:mm:ss --zone \"03.00 W\"\n"
    "       --lat \"23.33.00 S\" --lon \"046.38.00 W\" [--julian] [--dst]\n"
    "technique: --house-system 0..15 --zodiac 0..12 --mean-node --topocentric --helio --true-pos\n";

// A refusal of the command line: one line naming the field, exit code 2.
struct BadInput {
  std::string message;
};

struct ChartOptions {
  std::map<std::string, std::string> birth;  // option name -> text
  bool julian = false;
  bool daylightSaving = false;
  bool json = false;
  TechniqueSettings technique = defaultTechniqueSettings();
};

bool takesValue(const std::string& option) {
  static const char* kValued[] = {"--name", "--place", "--date", "--time", "--zone", "--lat",
                                  "--lon",  "--house-system", "--zodiac", "--set", "--home"};
  for (const char* v : kValued)
    if (option == v) return true;
  return false;
}

int parseCode(const std::string& text, int lo, int hi, const std::string& field) {
  std::string t = trim(text);
  std::int64_t v = parseInt(t);
  if (t.empty() || (v == 0 && t != "0" && t != "+0" && t != "-0") || v < lo || v > hi)
    throw BadInput{"invalid " + field + ": " + text};
  return static_cast<int>(v);
}

ChartOptions parseChartOptions(const std::vector<std::string>& args) {
  ChartOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string value;
    if (takesValue(a)) {
      if (i + 1 >= args.size()) throw BadInput{"missing value for " + a};
      value = args[++i];
    }
    if (a == "--name" || a == "--place" || a == "--date" || a == "--time" || a == "--zone" ||
        a == "--lat" || a == "--lon")
      o.birth[a] = value;
    else if (a == "--julian") o.julian = true;
    else if (a == "--dst") o.daylightSaving = true;
    else if (a == "--json") o.json = true;
    else if (a == "--house-system") o.technique.chartHouseSystem = parseCode(value, 0, 15, "house system");
    else if (a == "--zodiac") o.technique.westernZodiac = parseCode(value, 0, 12, "zodiac");
    else if (a == "--mean-node") o.technique.meanNode = true;
    else if (a == "--topocentric") o.technique.topocentric = true;
    else if (a == "--helio") o.technique.helio = true;
    else if (a == "--true-pos") o.technique.truePositions = true;
    else throw BadInput{"unknown option: " + a};
  }
  return o;
}

// The settings of one command: the built-in defaults with the options applied.
class CommandSettings : public ChartSettingsSource {
 public:
  explicit CommandSettings(TechniqueSettings t) : technique_(t) {}
  TechniqueSettings technique() override { return technique_; }
  AspectSettings aspects() override { return defaultAspectSettings(); }

 private:
  TechniqueSettings technique_;
};

// The default chart's place when the command names none.
BirthEntry defaultEntry() {
  BirthEntry e;
  e.place = "São Paulo. SP";
  e.time = "12:00:00";
  e.zone = "03.00 W";
  e.latitude = "23.33.00 S";
  e.longitude = "046.38.00 W";
  return e;
}

BirthEntry entryOf(const ChartOptions& o) {
  BirthEntry e = defaultEntry();
  auto take = [&](const char* option, std::string& field) {
    if (auto it = o.birth.find(option); it != o.birth.end()) field = it->second;
  };
  take("--name", e.name);
  take("--place", e.place);
  take("--time", e.time);
  take("--zone", e.zone);
  take("--lat", e.latitude);
  take("--lon", e.longitude);
  if (auto it = o.birth.find("--date"); it != o.birth.end()) {
    std::string d = trim(it->second);
    e.beforeChrist = !d.empty() && d.front() == '-';
    if (!d.empty() && (d.front() == '-' || d.front() == '+')) d.erase(0, 1);
    e.date = d;
  } else {
    e.date = todayText().substr(1);
  }
  e.gregorian = !o.julian;
  e.daylightSaving = o.daylightSaving;
  return e;
}

std::string refusalMessage(EntryRefusal r, const BirthEntry& e) {
  switch (r) {
    case EntryRefusal::Date: {
      std::string text = (e.beforeChrist ? "-" : "") + e.date;
      auto d = parseDate(1, (e.beforeChrist ? "-" : "+") + e.date);
      if (d && isCalendarDate(d->day, d->month, d->year, e.gregorian ? 1 : 0))
        return "invalid date: " + text + " (outside the ephemeris, " +
               formatMoment("+d.m.a", "00.00 GMT", ephemerisRange().first) + " to " +
               formatMoment("+d.m.a", "00.00 GMT", ephemerisRange().last) + ")";
      return "invalid date: " + text;
    }
    case EntryRefusal::Time: return "invalid time: " + e.time;
    case EntryRefusal::Latitude: return "invalid latitude: " + e.latitude;
    case EntryRefusal::Longitude: return "invalid longitude: " + e.longitude;
    case EntryRefusal::Zone: return "invalid zone: " + e.zone;
    case EntryRefusal::None: break;
  }
  return {};
}

int runChart(const std::vector<std::string>& args, std::ostream& out) {
  ChartOptions options = parseChartOptions(args);
  setEphemerisPath(VELORIN_EPHE_DIR);
  findEphemerisRange(VELORIN_EPHE_DIR);
  CommandSettings settings(options.technique);
  Workspace workspace;
  ChartPipeline pipeline(workspace, settings);
  BirthEntry entry = entryOf(options);
  EntryRefusal refusal = pipeline.computeNatal(entry);
  if (refusal != EntryRefusal::None) throw BadInput{refusalMessage(refusal, entry)};
  const ChartRecord& chart = workspace.natal();
  out << (options.json ? chartJson(chart) : chartTable(chart));
  closeEphemeris();
  return 0;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& input, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = input;
  try {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
      out << kUsage;
      return 0;
    }
    if (args[0] == "--version") {
      out << "velorin " << VELORIN_VERSION << "\n";
      return 0;
    }
    if (args[0] == "chart") return runChart({args.begin() + 1, args.end()}, out);
    throw BadInput{"unknown command: " + args[0]};
  } catch (const BadInput& bad) {
    err << bad.message << "\n";
    return 2;
  }
}

}  // namespace velorin
