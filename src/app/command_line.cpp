/*
 * Implements the velorin command line. runCommandLine removes --home, dispatches on the first word
 * to chart, render, print, charts, events or atlas, and turns BadInput into exit code 2 and
 * Failure into exit code 1, each printed as one line on the error stream. parseOptions reads the
 * arguments into Options and checks the rules between options before any work is done. A Session
 * then loads the program folder's settings, applies the --set overrides, and opens the atlas and
 * chart database only when first asked. Session::technique computes the charts into the workspace
 * slots and fills `tables` and the result fields, which chart writes as text, JSON or CSV, render
 * draws from the slot techniqueSlot names, and printTechnique hands to a print job.
 */
#include "app/command_line.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>

#include "app/atlas_place.h"
#include "app/batch_births.h"
#include "app/chart_report.h"
#include "app/render.h"
#include "app/technique_tables.h"
#include "app/vedic_tables.h"
#include "app/timeline_tables.h"
#include "techniques/timeline.h"
#include "printing/technique_pages.h"
#include "chart/chart_batch.h"
#include "chart/chart_record.h"
#include "chart/ephemeris.h"
#include "chart/hindu_tables.h"
#include "chart/pipeline.h"
#include "config/ini_chart_settings.h"
#include "config/settings.h"
#include "data/chart_database.h"
#include "data/chart_export.h"
#include "data/chart_import.h"
#include "data/safe_file.h"
#include "data/folders.h"
#include "data/arabic_parts_table.h"
#include "data/atlas.h"
#include "data/place_zone.h"
#include "data/conjunction_table.h"
#include "data/language.h"
#include "data/startup.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"
#include "data/star_list.h"
#include "techniques/conjunctions.h"
#include "techniques/electional.h"
#include "techniques/lunar_aspect_tables.h"
#include "techniques/local_space.h"
#include "techniques/midpoints_harmonics_stars.h"
#include "techniques/uranian_dial.h"
#include "techniques/sensitive_points.h"
#include "techniques/lunations.h"
#include "data/rectification_facts.h"
#include "techniques/predictive_charts.h"
#include "techniques/primary_directions.h"
#include "techniques/rectification.h"
#include "techniques/returns.h"
#include "techniques/synastry.h"
#include "techniques/transits.h"
#include "techniques/time_lords.h"
#include "app/time_lord_tables.h"
#include "techniques/vargas.h"

namespace velorin {

namespace {

// Printed for no arguments, --help or -h. Parsing never reads this text, so an option added to
// parseOptions must also be described here.
constexpr const char* kUsage =
    "usage: velorin [--home DIR] [--screenshot FILE]\n"
    "       velorin [--home DIR] [--version | --help]\n"
    "       velorin [--home DIR] chart [birth] [technique] [prediction] [--set \"Section:Key=Value\"]...\n"
    "               [--technique T] [--param N] [--param2 N] [--language 0..6] [--json | --csv]\n"
    "               [--elect BODY=LONGITUDE]  the chart moved to the moment nearest the birth at\n"
    "               which BODY (1..10, 12 the Midheaven) stands at LONGITUDE (0..360, the chart's zodiac)\n"
    "       velorin [--home DIR] render [birth] [technique] [prediction] [--set ...]... [--scheme NAME]\n"
    "               [--size N] [--technique T] [--param N] [--language 0..6]\n"
    "               (--png FILE | --svg FILE | --pdf FILE)  (--svg: the --png picture as SVG,\n"
    "               its glyph fonts embedded)\n"
    "       velorin [--home DIR] render [birth] --technique local-space --map [--size N] --png FILE\n"
    "       velorin [--home DIR] render [birth] [technique] [--set ...]... [--scheme NAME]\n"
    "               [--size N] [--language 0..6] --panels --png FILE\n"
    "       velorin [--home DIR] render [birth] --technique vargas [--param D] [--style north|south]\n"
    "               (--png F | --svg F | --pdf F)  the varga D (1, 2, 3, 4, 7, 9, ... 60) as an\n"
    "               Indian chart\n"
    "       velorin [--home DIR] print [birth] [technique] [prediction] [--set ...]... [--scheme NAME]\n"
    "               [--technique T] [--param N] [--page N] [--display-mode 0..2] [--black]\n"
    "               [--language 0..6] --pdf FILE\n"
    "               the printed page of the technique (--page 21: the return progression of a\n"
    "               solar return, 33: the comparison of a synastry; --display-mode 1 or 2: returns\n"
    "               and the partner's chart as bi-wheels; --black: in black and white)\n"
    "       velorin [--home DIR] chart --stored NAME [technique] [--set ...]... [--json]\n"
    "       velorin [--home DIR] chart --batch FILE [technique] [--set ...]... --json\n"
    "               the natal chart of every birth of FILE, one JSON line each in file order (a\n"
    "               record that gives no chart: its number, line and error): an AAF file, the\n"
    "               chart CSV export, or a CSV with the header name,date,time,zone,lat,lon\n"
    "               [,place,julian,dst] whose cells are as the birth options take them\n"
    "       velorin [--home DIR] charts list [--group NAME] [--json]\n"
    "       velorin [--home DIR] charts import --format FORMAT FOLDER [--lowercase]\n"
    "       velorin [--home DIR] charts import --format aaf|csv FILE\n"
    "       velorin [--home DIR] charts export --format aaf|csv [--group NAME] FILE\n"
    "       velorin [--home DIR] charts facts list --stored NAME [--json]\n"
    "       velorin [--home DIR] charts facts add --stored NAME --fact TEXT --date [+|-]dd.mm.yyyy\n"
    "               [--importance 0..3] [--aspect ANGLE:BODY[:WEIGHT]]...\n"
    "               (ANGLE 1 Asc Pr, 2 Asc PN, 3 MC Pr, 4 MC PN; BODY 1..10; WEIGHT 0..3, default 1)\n"
    "       velorin [--home DIR] charts facts remove --stored NAME (--index N | --fact TEXT --date DATE)\n"
    "       velorin [--home DIR] events KIND --from DATE --to DATE [birth] [technique]\n"
    "               [--to-pluto] [--param BODY] [--language 0..6] [--json | --csv]\n"
    "               KIND: transits (to the natal chart), phases, ingresses, stations, eclipses,\n"
    "               void-moon, returns (of --param BODY 1..10, default the Sun), directions\n"
    "               (primary directions exact in the span); dates and times in the birth\n"
    "               zone (--zone)\n"
    "       velorin [--home DIR] events timeline --from DATE --to DATE [birth]\n"
    "               [--technique transits|progressions|solar-arc|all] [--orb DEG] [--json | --csv]\n"
    "               the periods in orb of an aspect to the natal points, with their exact passes\n"
    "       velorin [--home DIR] events shadows --from DATE --to DATE [birth] [--json | --csv]\n"
    "       velorin [--home DIR] events next --at DATE [--at-time T] [--at-zone Z] [birth]\n"
    "               [--kind transits|ingresses|stations] [--previous] [--json | --csv]\n"
    "       velorin [--home DIR] atlas find NAME [--date D [--time T]] [--language 0..6] [--json]\n"
    "               the atlas's places of that name in any language (else beginning with it)\n"
    "               with their zones, named in --language; --place NAME alone takes the place\n"
    "               and the zone in force from the atlas\n"
    "birth:     --name T --place T --date [+|-]dd.mm.yyyy --time hh:mm:ss --zone \"03.00 W\"\n"
    "           --lat \"23.33.00 S\" --lon \"046.38.00 W\" [--julian] [--dst]\n"
    "           (fields not given come from the default chart of the settings, or from the\n"
    "           stored chart NAME of the chart database)\n"
    "technique: --house-system 0..15 --zodiac 0..12 --mean-node --topocentric --helio --true-pos\n"
    "prediction: --at [+|-]dd.mm.yyyy (default today) --at-time hh:mm:ss (default the birth time)\n"
    "           --at-zone \"03.00 W\" --at-lat \"23.33.00 S\" --at-lon \"046.38.00 W\" (default the\n"
    "           natal place, and the zone in force then at that place in the atlas)\n"
    "--technique T: a code or a name: natal (1), transits (72), fast-transits (73, --param 1..5),\n"
    "           slow-transits (74, --param 6..10), lunations (66), phase (100, --param 0..3 from\n"
    "           the birth moment), ingress (101, --param BODY 1..10 --param2 SIGN 1..12),\n"
    "           return (20, --param BODY 1..10: the return nearest the --at date),\n"
    "           progressions (61), degree-per-year (53), sun-step (54), solar-arc (55),\n"
    "           naibod (56) [--converse], diurnal (68), synodic (67), fatum (69),\n"
    "           primary (60: mundane primary directions about the age at --at),\n"
    "           local-space (119: the bodies at their directions on the horizon),\n"
    "           profections (201: the years from --param 11 Ascendant (default), 1 Sun, 2 Moon,\n"
    "           12 Midheaven or 14 Fortune, and the months of the year at --at), firdaria (202),\n"
    "           releasing (203: zodiacal releasing from Fortune and Spirit, levels 3 and 4 at --at);\n"
    "           variants: --set \"Técnica:MesesProfeccao=equal|solar\", \"Técnica:VarianteFirdaria=\n"
    "           standard|bonatti\", \"Técnica:AnoFirdaria=365.25|365.2422\", \"Técnica:AnoLiberacao=360|365.25\"\n"
    "           vimshottari (211: the dashas from the Moon, in force at --at), vargas (212:\n"
    "           the sixteen divisional charts), ashtakavarga (213), in a sidereal zodiac\n"
    "           (Lahiri's for a tropical chart),\n"
    "           midpoints (--param FOCUS 1..12, or every pair), harmonic (--param 2..360),\n"
    "           dial (231: --param MODULUS 360, 90 (default), 45 or 22.5; what stands within\n"
    "           --orb DEG (default 1.5) of --pointer DEG (default the focus's place) and of its\n"
    "           opposite, and the midpoint tree of --focus BODY 1..32 (default 1, the Sun)),\n"
    "           stars (the fixed stars of _ARQ/fixed_stars.tsv), sensitive (51: Fatum, Life Time,\n"
    "           Pro-Luna, Age Point, Balance and Low Point at --at),\n"
    "           hair-care (40: the Moon's aspects to --param 4 Venus, 5 Mars (default), 6 Jupiter\n"
    "           (sextiles, trines), 7 Saturn or 10 Pluto (squares, opposition) for 380 days from\n"
    "           --at at 0 h UT, local times in --at-zone or the chart's zone),\n"
    "           parts (11: the 105 Arabic parts of _PTA/PtAr.DB, named in --language;\n"
    "           --set \"Técnica:PtArabNoite=1\" reverses the sect parts in a night chart),\n"
    "           rectification (62, with --stored NAME: its facts, the trial birth times ±40\n"
    "           minutes with their scores, the best, and the chart of the best time),\n"
    "           synastry (30), composite (31), relationship (32) with the second person's\n"
    "           --partner NAME (a stored chart) and/or --partner-date D --partner-time T\n"
    "           --partner-zone Z --partner-lat L --partner-lon L --partner-name N\n"
    "           --partner-place P [--partner-julian] (fields not given: the first person's)\n"
    "           --panels          the wheel with the coordinates grid, aspect grid and houses table\n"
    "           --size N          pixels of the wheel (default 800; with --panels the form layout's)\n"
    "           --language N      texts in language N (0 pt-BR, 1 en, 2 fr, 3 es, 4 pt-PT, 5 it,\n"
    "                             6 de) instead of the settings' \"Idioma\"\n"
    "formats:   A, B, C, D, tarvo4, tarvo5, tarvo6, melkar (--lowercase: format A only)\n";

// Where a command tells what it stood in for (a setting out of range): the error stream of
// the run.
std::ostream* warningStream = nullptr;

// A refusal of the command line: one line naming the field, exit code 2.
struct BadInput {
  // runCommandLine prints the message through messageLine, so a quoted value containing line
  // breaks still gives one line, then returns 2.
  std::string message;
};
// Anything else that stops a command: exit code 1.
struct Failure {
  // Used for problems the input cannot fix, such as a missing table or a file that cannot be
  // written. It is printed after "velorin: " and gives exit code 1.
  std::string message;
};

// An output file that is a device, a pipe, a folder or a read-only file is refused before any
// work: it is never replaced.
void refuseOutputFile(const std::string& file) {
  // Called before any Session is built, so a refused file stops the command before settings are
  // read or anything is computed.
  if (const QString why = refusedTarget(QString::fromStdString(file)); !why.isEmpty())
    throw BadInput{why.toStdString()};
}

struct Options {
  // Keyed by the option itself, as birth["--date"] = "01.02.1990". entryOf reads the keys it
  // knows, and any field left out falls back to the base chart.
  std::map<std::string, std::string> birth;  // option -> text
  bool julian = false;
  bool daylightSaving = false;
  // Filled by --set and by the technique flags, which parseOptions turns into "Técnica:Key=Value".
  // Session checks each of these texts against the settings keys before any chart is computed.
  std::vector<std::string> overrides;  // "Section:Key=Value", technique options included
  bool json = false;
  bool csv = false;
  std::string pair;      // events conjunctions: "A-B", two bodies 5..10
  bool toPluto = false;  // void Moons: the last aspect to Sun..Pluto, not Sun..Saturn
  bool converse = false;  // symbolic directions backward
  // Optional, so that each technique can choose its own default when the option is absent.
  // parseOptions accepts 0..360, and each technique's own check narrows that range.
  std::optional<int> param, param2;
  std::optional<std::pair<int, double>> elect;  // --elect BODY=LONGITUDE
  std::map<std::string, std::string> at;  // prediction options -> text
  std::string from, to;                   // the span of `events`
  // events timeline, next: one orb for every aspect, the techniques, the kind of event, backward
  std::optional<double> orb;
  std::optional<double> pointer;  // chart --technique dial: the pointer's longitude
  std::optional<int> focus;       // chart --technique dial: the point of the midpoint tree
  std::string eventTechnique, eventKind;
  bool previous = false;
  bool declination = false, node = false;
  std::string bodies;  // render timeline: the transiting bodies shown, slow (default), fast or all  // render graphic-ephemeris: declinations, the node
  std::string scheme = "Mandala";
  std::optional<int> size;  // --size; 800 when not given, the form layout's with --panels
  // Code 1, the natal chart, when --technique is not given.
  int technique = 1;
  bool panels = false;
  bool map = false;  // render: the local-space map instead of the wheel
  bool dial = false;  // render: the dial strip and the framing list instead of the wheel
  std::optional<int> style;  // render --technique vargas: 0 North Indian, 1 South Indian
  std::optional<int> zodiac;  // --zodiac: the zodiac mode
  std::optional<int> language;
  std::string png, pdf, svg;
  std::optional<int> page;  // print: the page code instead of the technique's own page
  int displayMode = 0;      // print: 1 natal inside, 2 natal outside of returns and synastry
  bool black = false;       // print: in black and white
  // Serves as the base chart of the birth options and, for rectification and charts facts, as the
  // chart whose facts are read.
  std::optional<std::string> stored;  // the name of a chart of the chart database
  std::string batch;                   // chart --batch: the file of births
  // The second person of a synastry: a stored chart, and the birth options over it
  // ("--partner-date" and the others, kept under the names of the first person's options).
  std::optional<std::string> partner;
  // Keys are the first person's option names: "--partner-date" is stored as "--date", so entryOf
  // reads a partner Options exactly as it reads the first person's.
  std::map<std::string, std::string> partnerBirth;
  bool partnerJulian = false;
};

const char* const kBirthOptions[] = {"--name", "--place", "--date", "--time",
                                     "--zone", "--lat",   "--lon"};

// Also decides which "--partner-" options exist, since the rest of such a name is tested as a
// birth option.
bool isBirthOption(const std::string& a) {
  for (const char* o : kBirthOptions)
    if (a == o) return true;
  return false;
}

// Accepts only digits after trimming, so signs, decimals and inner spaces are refused. "007" gives
// 7, while "-1" or "2.5" gives the error, which quotes the text as typed. Both bounds are
// inclusive.
int parseNumber(const std::string& text, int lo, int hi, const std::string& field) {
  std::string t = trim(text);
  bool digits = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
  std::int64_t v = digits ? parseInt(t) : -1;
  if (!digits || v < lo || v > hi) throw BadInput{"invalid " + field + ": " + text};
  return static_cast<int>(v);
}

const char* const kPredictionOptions[] = {"--at", "--at-time", "--at-zone", "--at-lat", "--at-lon"};

bool isPredictionOption(const std::string& a) {
  for (const char* o : kPredictionOptions)
    if (a == o) return true;
  return false;
}

// A decimal number and nothing else; nothing for any other text.
std::optional<double> decimalNumber(const std::string& text) {
  std::size_t used = 0;
  try {
    // std::stod throws on text that is not a number or is out of range, and both cases fall to the
    // catch and give nothing. A number followed by other text, such as "1.5x", also gives nothing.
    const double x = std::stod(text, &used);
    if (used == text.size()) return x;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// --elect BODY=LONGITUDE: a body 1..10 or 12 (the Midheaven) and a longitude 0 <= x < 360.
std::pair<int, double> parseElect(const std::string& text) {
  const auto eq = text.find('=');
  const std::string body = eq == std::string::npos ? std::string() : trim(text.substr(0, eq));
  const std::string lon = eq == std::string::npos ? std::string() : trim(text.substr(eq + 1));
  // The body must be one or two digits, so "123" or "+5" becomes 0, which electableBody refuses.
  const bool digits = !body.empty() && body.size() <= 2 && body.find_first_not_of("0123456789") == std::string::npos;
  const int b = digits ? std::stoi(body) : 0;
  const double x = decimalNumber(lon).value_or(-1);
  // The range test is negated so that NaN, for which both comparisons are false, is refused as
  // well. "3=360" is refused, and "12=359.9" gives {12, 359.9}.
  if (!electableBody(b) || !(x >= 0 && x < 360))
    throw BadInput{"invalid --elect: " + text + " (BODY=LONGITUDE, BODY 1..10 or 12, LONGITUDE 0..360)"};
  return {b, x};
}

// A technique by code or name; one whose chart is not built yet is refused.
int parseTechnique(const std::string& text) {
  // An unknown name or code and a known code that computableTechnique rejects give different
  // messages.
  std::optional<int> code = techniqueCodeNamed(text);
  if (!code) throw BadInput{"invalid technique: " + text};
  if (!computableTechnique(*code)) throw BadInput{"invalid technique: " + text + " (not available yet)"};
  return *code;
}

// Decides which options parseOptions accepts; an option belonging to another command falls through
// to "unknown option".
enum class Command { Chart, Render, Events, Print };

// --pointer DEG: a longitude 0 <= x < 360.
double parsePointer(const std::string& text) {
  const double x = decimalNumber(trim(text)).value_or(-1);
  // As in parseElect, the negated test also refuses NaN. Text that is not a number becomes -1 and
  // is refused.
  if (!(x >= 0 && x < 360)) throw BadInput{"invalid --pointer: " + text + " (degrees, 0 up to 360)"};
  return x;
}

// --orb DEG: an orb of more than 0 and at most 30 degrees.
double parseOrb(const std::string& text) {
  const double x = decimalNumber(trim(text)).value_or(-1);
  // The lower bound is open: an orb of 0 is refused, while 30 is accepted.
  if (!(x > 0 && x <= 30)) throw BadInput{"invalid --orb: " + text + " (degrees, more than 0 up to 30)"};
  return x;
}

// Declared here because parseOptions validates --pair with it as the option is read. The key it
// returns is discarded there, and runEvents parses o.pair again.
int parsePair(const std::string& text);

// "[+|-]dd.mm.yyyy" and nothing else: the form the date fields take.
bool dateShaped(const std::string& text) {
  // Checks only the shape, not the calendar. "+31.02.2000" passes here and is refused later by the
  // calendar checks, while "1.1.2000", which is eight characters long, fails.
  std::string t = trim(text);
  // Only one sign is removed, so "+-01.01.2000" keeps eleven characters and fails the length test.
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.erase(0, 1);
  if (t.size() != 10 || t[2] != '.' || t[5] != '.') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

// Every date, time, zone and place option is checked as it is read, whether the technique
// uses it or not.
void checkOptionTexts(const Options& o) {
  // An option that was not given passes. A given text that fails its test refuses the command,
  // naming the field.
  auto check = [](const std::map<std::string, std::string>& given, const char* option, bool (*fits)(const std::string&),
                  const std::string& field) {
    if (auto it = given.find(option); it != given.end() && !fits(it->second))
      throw BadInput{"invalid " + field + ": " + it->second};
  };
  const auto time = [](const std::string& t) { return validTimeText(trim(t), 1); };
  const auto zone = [](const std::string& t) { return validZoneText(trim(t)); };
  const auto latitude = [](const std::string& t) { return validCoordinate(CoordinateKind::Latitude, t); };
  const auto longitude = [](const std::string& t) { return validCoordinate(CoordinateKind::Longitude, t); };
  // The birth's own time, zone and coordinates are not checked here; a bad value is refused by the
  // pipeline as an EntryRefusal when the natal chart is computed.
  check(o.birth, "--date", dateShaped, "date");
  check(o.partnerBirth, "--date", dateShaped, "partner date");
  check(o.at, "--at", dateShaped, "--at");
  check(o.at, "--at-time", time, "--at-time");
  check(o.at, "--at-zone", zone, "--at-zone");
  check(o.at, "--at-lat", latitude, "--at-lat");
  check(o.at, "--at-lon", longitude, "--at-lon");
  // --from and --to are checked only when given; runEvents and runTimelinePicture require them
  // where they are needed.
  for (const auto& [option, text] : {std::pair{"--from", &o.from}, std::pair{"--to", &o.to}})
    if (!text->empty() && !dateShaped(*text)) throw BadInput{"invalid " + std::string(option) + ": " + *text};
}

// Each argument is matched, in turn, against the chain below, and an option that takes a value
// consumes the next argument through value(). The checks after the loop see the whole line, so the
// rules between options do not depend on the order options were typed in.
Options parseOptions(const std::vector<std::string>& args, Command command) {
  const bool print = command == Command::Print;
  const bool render = command == Command::Render || print, events = command == Command::Events;
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the shared index, so a value is never read again as an option. An option that is
    // the last argument, with no value after it, is refused.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw BadInput{"missing value for " + a};
      return args[++i];
    };
    auto technique = [&](const char* key, const std::string& v) {
      o.overrides.push_back(std::string("Técnica:") + key + "=" + v);
    };
    // "--partner-" is ten characters long, so "--partner-lat" is stored under "--lat". A
    // "--partner-" name that is not a birth option falls through to the later tests.
    if (isBirthOption(a)) o.birth[a] = value();
    else if (a.rfind("--partner-", 0) == 0 && isBirthOption("--" + a.substr(10))) o.partnerBirth["--" + a.substr(10)] = value();
    else if (a == "--partner") o.partner = value();
    else if (a == "--partner-julian") o.partnerJulian = true;
    else if (a == "--julian") o.julian = true;
    else if (a == "--dst") o.daylightSaving = true;
    else if (a == "--set") o.overrides.push_back(value());
    else if (a == "--house-system") technique("SCMapa", std::to_string(parseNumber(value(), 0, 15, "house system")));
    else if (a == "--zodiac") o.zodiac = parseNumber(value(), 0, 12, "zodiac");
    else if (a == "--mean-node") technique("No", "1");
    else if (a == "--topocentric") technique("Topocentrico", "1");
    else if (a == "--helio") technique("Helio", "1");
    else if (a == "--true-pos") technique("TruePos", "1");
    else if (a == "--json" && !render) o.json = true;
    else if (a == "--csv" && !render) o.csv = true;
    else if (a == "--stored") o.stored = value();
    else if (a == "--batch" && command == Command::Chart) {
      o.batch = value();
      // A name made only of spaces is refused here; whether the file can be read is checked by
      // runBatch.
      if (trim(o.batch).empty()) throw BadInput{"invalid --batch: an empty file name"};
    }
    else if (a == "--technique" && !events) o.technique = parseTechnique(value());
    else if (a == "--param") {
      // The graphic ephemeris's modulus of 22.5° is read as 22.
      const std::string v = value();
      // "22.5" is the only decimal accepted, and it is read as 22. dialTables and
      // runTimelinePicture turn 22 back into a modulus of 22.5, so a --param of 22 also means 22.5
      // there.
      o.param = parseNumber(trim(v) == "22.5" ? "22" : v, 0, 360, "param");
    }
    else if (a == "--converse" && !events) o.converse = true;
    else if (a == "--param2" && !events) o.param2 = parseNumber(value(), 0, 99, "param2");
    else if (isPredictionOption(a)) o.at[a] = value();
    else if (a == "--elect" && !events) o.elect = parseElect(value());
    else if (a == "--from" && (events || render)) o.from = value();
    else if (a == "--to" && (events || render)) o.to = value();
    else if (a == "--declination" && render) o.declination = true;
    else if (a == "--node" && render) o.node = true;
    else if (a == "--bodies" && render) o.bodies = value();
    else if (a == "--to-pluto" && events) o.toPluto = true;
    else if (a == "--pair" && events) parsePair(o.pair = value());
    else if (a == "--orb" && (events || command == Command::Chart)) o.orb = parseOrb(value());
    else if (a == "--pointer" && command == Command::Chart) o.pointer = parsePointer(value());
    else if (a == "--focus" && command == Command::Chart) o.focus = parseNumber(value(), 1, 32, "--focus");
    else if (a == "--technique" && events) o.eventTechnique = value();
    else if (a == "--kind" && events) o.eventKind = value();
    else if (a == "--previous" && events) o.previous = true;
    else if (a == "--language") o.language = parseNumber(value(), 0, 6, "language");
    else if (a == "--scheme" && render) o.scheme = value();
    else if (a == "--size" && render) o.size = parseNumber(value(), 100, 8000, "size");
    else if (a == "--panels" && render && !print) o.panels = true;
    else if (a == "--map" && render && !print) o.map = true;
    else if (a == "--dial" && render && !print) o.dial = true;
    else if (a == "--style" && render && !print) {
      const std::string style = value();
      // Any word other than these two is refused; north gives style 0 and south gives 1.
      if (style != "north" && style != "south") throw BadInput{"invalid --style: " + style + " (north or south)"};
      o.style = style == "south" ? 1 : 0;
    }
    else if (a == "--png" && render && !print) o.png = value();
    else if (a == "--pdf" && render) o.pdf = value();
    else if (a == "--svg" && render && !print) o.svg = value();
    else if (a == "--page" && print) o.page = parseNumber(value(), 1, 999, "page");
    else if (a == "--display-mode" && print) o.displayMode = parseNumber(value(), 0, 2, "display mode");
    else if (a == "--black" && print) o.black = true;
    else throw BadInput{"unknown option: " + a};
  }
  // Runs after the loop, as does the zodiac override below, so both see the final --technique
  // wherever it appeared on the line.
  checkOptionTexts(o);
  // The zodiac of the Hindu tables is the Hindu zodiac type's ("ZodH"), of the others "ZodOc".
  if (o.zodiac)
    o.overrides.push_back(std::string("Técnica:") + (o.technique == kHinduTechnique ? "ZodH=" : "ZodOc=") +
                          std::to_string(*o.zodiac));
  if (o.style && o.technique != kVargasTechnique) throw BadInput{"render --style goes with --technique vargas"};
  // The dial strip is drawn only as a PNG, and only for the natal chart.
  if (o.dial && (o.png.empty() || o.technique != 1)) throw BadInput{"render --dial draws the natal chart's dial strip into --png FILE"};
  if (print && o.pdf.empty()) throw BadInput{"print needs --pdf FILE"};
  // render needs exactly one of its three outputs, so none or two are refused. print has its own
  // check above.
  if (render && !print && int(!o.png.empty()) + int(!o.pdf.empty()) + int(!o.svg.empty()) != 1)
    throw BadInput{"render needs one of --png FILE, --svg FILE or --pdf FILE"};
  // Every output file given is checked, including one that this command will not write.
  for (const std::string* file : {&o.png, &o.pdf, &o.svg})
    if (!file->empty()) refuseOutputFile(*file);
  if (o.panels && o.png.empty()) throw BadInput{"render --panels needs --png FILE"};
  if (o.panels && o.technique != 1) throw BadInput{"render --panels draws the natal chart only"};
  if (o.map && (o.technique != kLocalSpaceTechnique || o.png.empty()))
    throw BadInput{"render --map goes with --technique local-space and --png FILE"};
  if (render && !print && isTimeLordTechnique(o.technique) && o.pdf.empty())
    throw BadInput{"render --technique " + techniqueName(o.technique) + " draws its printed pages: --pdf FILE"};
  if (render && !print && !renderableTechnique(o.technique))
    throw BadInput{"invalid technique: " + std::to_string(o.technique) + " (its picture is not available yet)"};
  if (o.json && o.csv) throw BadInput{"choose one of --json and --csv"};
  // For events, --orb belongs to the timeline and checkTimelineOptions tests it; for chart it
  // belongs to the dial.
  if ((o.pointer || o.focus || (o.orb && !events)) && o.technique != kDialTechnique)
    throw BadInput{"--pointer, --focus and --orb go with chart --technique dial"};
  // events next takes --at in place of a span, while every other kind needs both ends of the span.
  if (events && o.at.empty() && (o.from.empty() || o.to.empty())) throw BadInput{"events needs --from DATE and --to DATE"};
  if (o.converse && !isSymbolicDirection(o.technique))
    throw BadInput{"--converse goes with degree-per-year, sun-step, solar-arc or naibod"};
  const bool synastry = o.technique >= kSynastryTechnique && o.technique <= kRelationshipTechnique;
  const bool partnerGiven = o.partner || !o.partnerBirth.empty() || o.partnerJulian;
  // Partner options without --partner-date would leave the partner's date equal to the first
  // person's, so they are refused.
  if (synastry && !o.partner && !o.partnerBirth.count("--date"))
    throw BadInput{"synastry, composite and relationship need --partner NAME or --partner-date DATE"};
  if (partnerGiven && !synastry)
    throw BadInput{"--partner options go with synastry, composite or relationship"};
  return o;
}

// The birth entry: the options over the default chart of the settings.
BirthEntry entryOf(const Options& o, const BirthData& fallback) {
  // Starts from the fallback's own entry and then replaces the fields whose options were given.
  BirthEntry e = entryOf(fallback);
  auto take = [&](const char* option, std::string& field) {
    if (auto it = o.birth.find(option); it != o.birth.end()) field = it->second;
  };
  take("--name", e.name);
  take("--place", e.place);
  take("--time", e.time);
  take("--zone", e.zone);
  take("--lat", e.latitude);
  take("--lon", e.longitude);
  // A new date also resets the calendar from --julian and summer time from --dst. Without a date,
  // the fallback's summer time stays unless --dst adds it. So a stored chart in summer time keeps
  // it with only --time given, but loses it when --date is given without --dst.
  if (auto it = o.birth.find("--date"); it != o.birth.end()) {
    setEntryDate(e, it->second);
    e.gregorian = !o.julian;
    e.daylightSaving = o.daylightSaving;
  } else {
    e.daylightSaving = o.daylightSaving || fallback.daylightSaving;
  }
  // An empty zone would mean local mean time; on the command line it is named.
  if (auto it = o.birth.find("--zone"); it != o.birth.end() && trim(it->second).empty())
    throw BadInput{"invalid zone: " + it->second};
  return e;
}

std::string refusalMessage(EntryRefusal r, const BirthEntry& e) {
  switch (r) {
    // The date is parsed again to tell two refusals apart. A real calendar date is reported as
    // outside the ephemeris, with the ephemeris's range; any other text is reported only as
    // invalid.
    case EntryRefusal::Date: {
      // A date before Christ is shown with its minus sign, as typed.
      std::string text = shownValue((e.beforeChrist ? "-" : "") + e.date);
      auto d = parseDate(1, (e.beforeChrist ? "-" : "+") + e.date);
      if (d && isCalendarDate(d->day, d->month, d->year, e.gregorian ? 1 : 0))
        return "invalid date: " + text + " (outside the ephemeris, " + ephemerisRangeText() + ")";
      return "invalid date: " + text;
    }
    case EntryRefusal::Time: return "invalid time: " + shownValue(e.time);
    case EntryRefusal::Latitude: return "invalid latitude: " + shownValue(e.latitude);
    case EntryRefusal::Longitude: return "invalid longitude: " + shownValue(e.longitude);
    case EntryRefusal::Zone: return "invalid zone: " + shownValue(e.zone);
    case EntryRefusal::Place: return "no place named " + shownValue(e.place) + " in the atlas";
    case EntryRefusal::None: break;
  }
  // EntryRefusal::None gives an empty message; callers test for None before calling.
  return {};
}

// The program folder with its settings, as the workstation uses them, for one command: the
// settings start-up without the window checks, and the language table when the program folder
// has one.
struct Session {
  // Members are initialised in declaration order. program comes first; settings and desktop are
  // filled by load while paths is computed; chartSettings then reads the paths' settings file, and
  // interfaceLanguage reads desktop. Moving a member above one it reads would use that member
  // before it is set.
  std::string program;
  IniVelo settings;
  DesktopSettings desktop;
  ProgramPaths paths;
  IniChartSettings chartSettings;
  // The interface language of the command (--language, else the settings' "Idioma").
  int interfaceLanguage;
  Workspace workspace;
  LanguageTable language;
  // Refers to language, which is declared above it. It is installed as the domain texts only when
  // the language table opens.
  LanguageDomainTexts texts{language};

  // `languageCode` replaces the settings' "Idioma" for this command.
  Session(const std::string& home, const std::vector<std::string>& overrides,
          std::optional<int> languageCode = std::nullopt)
      : program(programFolder(home)), paths(load(program, settings, desktop)),
        chartSettings(paths.settingsFile()),
        interfaceLanguage(std::clamp(languageCode.value_or(desktop.language), 0, kLanguageCount - 1)) {
    // Each override must parse as "Section:Key=Value", name a chart setting, be accepted by
    // addOverride and hold an allowed value. The first one that fails refuses the whole command
    // before any chart is computed.
    for (const std::string& text : overrides) {
      auto o = parseSettingOverride(text);
      if (!o || !isChartSettingKey(o->section, o->key) || !chartSettings.addOverride(text))
        throw BadInput{"invalid setting: " + text};
      if (auto problem = checkSettingValue(o->section, o->key, o->value))
        throw BadInput{"invalid setting: " + text + " (" + problem->key + " takes " + problem->allowed + ")"};
    }
    // Without a language table, the domain texts are left unchanged.
    if (language.open(QString::fromStdString(paths[Folder::Language]))) {
      language.initialise(interfaceLanguage);
      setDomainTexts(&texts);
    }
  }
  ~Session() {
    closeEphemeris();
    // Clears the domain texts only if they are still this session's, so no pointer to the
    // destroyed texts remains.
    if (&domainTexts() == &texts) setDomainTexts(nullptr);
  }

  // Static so that it can run inside the member initialiser of paths, before the session is fully
  // built. Settings warnings go to warningStream when it is set.
  static ProgramPaths load(const std::string& program, IniVelo& settings,
                           DesktopSettings& desktop) {
    ProgramPaths paths;
    std::string error;
    std::vector<std::string> warnings;
    if (!loadSettings(program, paths, settings, desktop, &error, &warnings)) throw Failure{error};
    if (warningStream)
      for (const std::string& line : warnings) *warningStream << "velorin: warning: " << line << "\n";
    return paths;
  }

  // The atlas of the program folder.
  Atlas& atlas() {
    // Opened on first use, so commands that never need the atlas work in a program folder that has
    // none. An atlas that fails to open stops the command with the atlas's error.
    if (!atlas_) {
      atlas_ = std::make_unique<Atlas>();
      if (!atlas_->open(QString::fromStdString(paths[Folder::Atlas])))
        throw Failure{atlas_->lastError().toStdString()};
      // The atlas names its places in the command's language.
      atlas_->setLanguage(interfaceLanguage);
    }
    return *atlas_;
  }

  // The place of an AAF record without coordinates or zone from the atlas, opened only when a
  // record needs it.
  AafPlaceLookup placeLookup() {
    // The lambda captures the session, so it must not be kept after the session ends. The atlas
    // opens only when the first record that lacks coordinates asks for it.
    return [this](const std::string& place, const std::string& country, const std::string& date,
                  const std::string& time, bool gregorian) {
      return atlasPlaceLookup(atlas())(place, country, date, time, gregorian);
    };
  }

  // --place NAME without --lat, --lon and --zone: the place from the atlas and the zone in force
  // at the birth.
  void placeFromAtlas(const std::map<std::string, std::string>& birth, BirthEntry& entry) {
    const auto place = birth.find("--place");
    // If any coordinate or zone option is given, the typed values are kept; the atlas is consulted
    // only for a bare --place.
    if (place == birth.end() || birth.count("--lat") || birth.count("--lon") || birth.count("--zone"))
      return;
    if (!pickPlace(atlas(), QString::fromStdString(place->second)))
      throw BadInput{"no place named " + place->second + " in the atlas (give --lat, --lon and --zone)"};
    // placeEntry fills the entry's place fields, and its warning appears in the JSON output as
    // "zoneWarning".
    zoneWarning = placeEntry(atlas(), entry);
  }

  // The atlas when the program folder has one; nothing otherwise.
  const Atlas* atlasIfAny() {
    // Turns a missing or unreadable atlas into a null pointer, for callers that can fall back
    // without it, such as the clocks of a place.
    try {
      return &atlas();
    } catch (const Failure&) {
      return nullptr;
    }
  }

  // Without --at-zone, the prediction date's zone is the one in force at its date and time at
  // the prediction place (the natal place's clocks unless --at-lat or --at-lon move it to
  // another place), as the window's prediction date takes it. A zone given says nothing of
  // summer time.
  void followPlaceZone(const Options& o, const ChartRecord& natal, BirthEntry& e) {
    if (o.at.count("--at-zone")) {
      // A zone given by hand carries no summer time.
      e.daylightSaving = false;
      return;
    }
    BirthData place = natal.birth;
    if (o.at.count("--at-lat") || o.at.count("--at-lon")) {
      place.place.clear();
      place.dateText.clear();  // no birth there to tell a zone typed by hand
      place.latitudeText = e.latitude;
      place.longitudeText = e.longitude;
    }
    // The date keeps its sign ("+" for a date of our era), as atLocal expects it.
    const ClockZone zone = placeClockOf(atlasIfAny(), place)
                               .atLocal((e.beforeChrist ? "-" : "+") + e.date, e.time);
    e.zone = zone.text;
    e.daylightSaving = zone.daylight;
  }

  // The clocks of a chart's place from the atlas, for the moments the searches find.
  std::function<PlaceClock(const BirthData&)> placeClocks() {
    // Captures the atlas pointer once, and that pointer may be null. The returned function is
    // valid only while the session lives.
    return [atlas = atlasIfAny()](const BirthData& b) { return placeClockOf(atlas, b); };
  }

  // The chart database of the program folder; a program folder without one gets it empty.
  // Opened to be read only, so that a folder that cannot be written is read all the same.
  TaqMPP& charts() { return openCharts(false); }
  // The chart database of a command that stores charts or facts: refused in a folder, or of
  // tables, that cannot be written.
  TaqMPP& chartsToWrite() { return openCharts(true); }

  // A database opened for writing also serves reads. One opened read only is reopened when a write
  // is first requested, so calling charts() and then chartsToWrite() gives a writable database.
  TaqMPP& openCharts(bool write) {
    if (!charts_ || (write && chartsReadOnly_)) {
      const QString folder = QString::fromStdString(paths[Folder::Charts]);
      QString error;
      // createFiles runs for reads too, so a program folder without chart tables gets empty ones.
      if (!TaqMPP::createFiles(folder, &error)) throw Failure{error.toStdString()};
      // The folder, and then each table file, is tested before opening, so a read-only folder or
      // table is refused before any row changes.
      if (write && !QFileInfo(folder).isWritable())
        throw Failure{"the chart tables cannot be written: read-only folder: " + QDir(folder).absolutePath().toStdString()};
      if (write)
        for (const char* name : {"Mapas.DB", "Ident.DB", "Retif.DB", "Fatos.DB"})
          if (const QString why = refusedTarget(QDir(folder).filePath(name)); !why.isEmpty())
            throw Failure{"the chart tables cannot be written: " + why.toStdString()};
      charts_ = std::make_unique<TaqMPP>();
      // Recorded before open, so a failed open still leaves the mode that was attempted.
      chartsReadOnly_ = !write;
      if (!charts_->open(folder, !write)) throw Failure{charts_->lastError().toStdString()};
    }
    return *charts_;
  }

  // The natal chart of the options in slot 1: the default chart or the stored chart named,
  // with the birth options over it.
  const ChartRecord& natal(const Options& o) {
    ChartPipeline pipeline(workspace, chartSettings);
    // The default chart of the settings, replaced by the stored chart when --stored names one.
    BirthData base = settings.defaultChart;
    if (o.stored) {
      const int id = charts().findByName(QString::fromStdString(*o.stored));
      // findByName returns 0 for a name it does not find.
      if (id == 0) throw BadInput{"no stored chart named: " + *o.stored};
      base = birthDataOf(*charts().chart(id));
    }
    BirthEntry entry = entryOf(o, base);
    // Runs after entryOf, so the atlas's coordinates and zone replace the base chart's when only
    // --place is typed.
    placeFromAtlas(o.birth, entry);
    EntryRefusal refusal = pipeline.computeNatal(entry);
    if (refusal != EntryRefusal::None) throw BadInput{refusalMessage(refusal, entry)};
    // The computed chart keeps the stored record's id only when neither date nor time was changed,
    // so a chart moved in time is not mistaken for the stored one. For this reason rectification
    // looks its facts up by name.
    if (o.stored && !o.birth.count("--date") && !o.birth.count("--time"))
      workspace.natal().birth.chartId = base.chartId;
    if (o.elect) {
      // The moment nearest the birth at which the body stands at the chosen longitude.
      const auto [body, target] = *o.elect;
      // Searches from the computed natal moment using slot 1's calculation settings, then moves
      // the natal chart to the moment found.
      const double jd = electionalMoment(body, workspace.natal().jdUT, target, pipeline.calcSettingsOf(1));
      if (!moveNatalTo(pipeline, jd)) throw BadInput{"invalid --elect: the moment found is outside the ephemeris"};
    }
    return workspace.natal();
  }

  // The technique chart of the options in slot 2 at the prediction date, and the technique's
  // tables: the natal chart alone for code 1. Rows dated beyond the ephemeris (a year of
  // lunations or perfections near its end) would hold no positions: refused.
  const ChartRecord& technique(const Options& o) {
    const ChartRecord& chart = computeTechnique(o);
    // Every row of every table that has a numeric jdUT is checked, whatever the technique. The
    // first row outside the ephemeris refuses the command, naming its table and date.
    for (auto table = tables.begin(); table != tables.end(); ++table)
      for (const QJsonValue& row : table.value().toArray())
        if (const QJsonValue jd = row.toObject().value("jdUT"); jd.isDouble() && !withinEphemeris(jd.toDouble()))
          throw BadInput{"invalid --at: the " + table.key().toStdString() + " table reaches " +
                         formatMoment("+d.m.a", "00.00 GMT", jd.toDouble()) + ", outside the ephemeris (" +
                         ephemerisRangeText() + ")"};
    return chart;
  }

  // The dial of the natal chart: what stands under the pointer and the focus's midpoint tree.
  static QJsonObject dialTables(const Options& o, const ChartRecord& natal) {
    // The modulus defaults to 90. A --param of 22 stands for 22.5, as parseOptions reads it, and
    // any other value is checked by isDialModulus.
    const double modulus = o.param.value_or(90) == 22 ? 22.5 : o.param.value_or(90);
    if (!isDialModulus(modulus))
      throw BadInput{"invalid param: " + std::to_string(*o.param) + " (the dial's modulus: 360, 90, 45 or 22.5)"};
    const int focus = o.focus.value_or(kSun);
    if (!natal.positions.computed[static_cast<std::size_t>(focus)])
      throw BadInput{"invalid --focus: " + std::to_string(focus) + " (not computed in this chart)"};
    // Without --pointer, the pointer stands on the focus itself, which must have been computed.
    const double pointer = o.pointer.value_or(natal.positions.longitude[static_cast<std::size_t>(focus)]);
    const double orb = o.orb.value_or(kDialOrb);
    return QJsonObject{{"dial", dialRow(modulus, pointer, focus, orb)},
                       {"pointer", dialPointerRows(underPointer(natal, modulus, pointer, orb))},
                       {"midpointTree", midpointTreeRows(focus, midpointTree(natal, modulus, focus, orb))}};
  }

  const ChartRecord& computeTechnique(const Options& o) {
    const int code = o.technique;
    // Set before the natal chart is computed, so the Hindu tables are built from a sidereal chart.
    if (code == kHinduTechnique) workspace.zodiacType = 2;  // sidereal, equal houses
    // Phase and ingress are dispatched before the natal chart, because they compute slot 1 from
    // the birth options themselves.
    if (code == kPhaseTechnique || code == kIngressTechnique) return searchedChart(o);
    if (code == kRectificationTechnique && !o.stored) throw BadInput{"rectification needs --stored NAME"};
    // Vedic techniques come before natal() because they may add the Lahiri zodiac override, which
    // must be in place before the natal chart is cast.
    if (isVedicTechnique(code)) return vedicChart(o);
    const ChartRecord& natal = this->natal(o);
    if (code == kConjunctionTechnique || code == kDevelopmentTechnique) return conjunctionChart(o, natal);
    if (code == kHinduTechnique) {
      tables = hinduTableRows(natal);
      return natal;
    }
    // The natal chart alone. tables stays empty until addChartTables fills it for --json.
    if (code == 1) return natal;
    if (code == kTablesPrintCode) return hairCare(o, natal);
    if (code == kRectificationTechnique) return rectification(o);
    if (code >= kSynastryTechnique && code <= kRelationshipTechnique) return synastryChart(o);
    // A focus of 1..12 gives that point's midpoints with the main points, and no --param gives
    // every pair. Both are computed against the natal chart itself.
    if (code == kMidpointsTechnique) {
      // The midpoints of the focus --param with the twelve main points, or of every pair.
      if (o.param && (*o.param < 1 || *o.param > 12))
        throw BadInput{"invalid param: " + std::to_string(*o.param) + " (midpoints take a focus point 1..12)"};
      const AspectSettings aspects = chartSettings.aspects();
      tables = QJsonObject{{"midpoints", midpointRows(o.param ? focusMidpoints(natal, *o.param, natal, aspects)
                                                               : allMidpoints(natal, natal, aspects))}};
      return natal;
    }
    if (code == kDialTechnique) {
      tables = dialTables(o, natal);
      return natal;
    }
    if (code == kHarmonicTechnique) {
      // The order defaults to 2. The harmonic chart is built from slot 1 into slot 0, the slot
      // techniqueSlot also gives it.
      const int order = o.param.value_or(2);
      if (order < 2 || order > 360) throw BadInput{"invalid param: " + std::to_string(order) + " (harmonic takes 2..360)"};
      ChartPipeline pipeline(workspace, chartSettings);
      workspace.setCurrentSlot(1);
      pipeline.computeHarmonicChart(order);
      return workspace.slot(0);
    }
    if (code == kStarsTechnique) {
      if (o.param) throw BadInput{"invalid param: stars takes none"};
      const std::vector<StarEntry> list =
          loadStarList(QString::fromStdString(program + "_ARQ/fixed_stars.tsv"), o.language.value_or(desktop.language));
      // An empty list means the file is missing or holds no stars, and either case stops the
      // command.
      if (list.empty()) throw Failure{"star list missing: " + program + "_ARQ/fixed_stars.tsv"};
      ChartPipeline pipeline(workspace, chartSettings);
      stars = fixedStars(natal, pipeline.calcFlagsOf(1), natal, list, chartSettings.aspects());
      tables = QJsonObject{{"fixedStars", fixedStarRows(stars)}};
      return natal;
    }
    if (code == kArabicPartsTechnique) {
      if (o.param) throw BadInput{"invalid param: parts takes none"};
      const QString folder = QString::fromStdString(paths[Folder::ArabicParts]);
      const std::vector<ArabicPartDefinition> table =
          loadArabicParts(folder, o.language.value_or(desktop.language));
      if (table.empty()) throw Failure{"Arabic parts table missing: " + paths[Folder::ArabicParts] + "PtAr.DB"};
      // The sort order and the night reversal of the sect parts both come from the settings; the
      // reversal can also be set with --set.
      const ArabicPartOptions options{desktop.arabicPartSort, chartSettings.technique().arabicPartsByNight};
      arabicParts = computeArabicParts(natal, natal, table, chartSettings.aspects(), options);
      tables = QJsonObject{{"arabicParts", arabicPartRows(arabicParts)}};
      return natal;
    }
    if (code == kLocalSpaceTechnique) {
      ChartPipeline pipeline(workspace, chartSettings);
      // The directions fill localSpace, and the chart itself goes to slot 4.
      computeLocalSpace(pipeline, localSpace);
      tables = QJsonObject{{"localSpace", localSpaceRows(localSpace, workspace.slot(4))}};
      return workspace.slot(4);
    }
    const bool transit = code >= kDailyTransits && code <= kSlowTransits;
    // A transit takes its body from transitBody and a return from returnBody; any other technique
    // gets 0. This value becomes techniqueParam.
    const int body = transit ? transitBody(o) : code == kReturnTechnique ? returnBody(o) : 0;
    const bool takesParam = transit || code == kReturnTechnique || code == kMidpointsTechnique ||
                            code == kHarmonicTechnique || code == kProfectionsTechnique;
    // Only these codes take --param; any other technique that reaches this point refuses it.
    if (!takesParam && o.param) throw BadInput{"invalid param: " + techniqueName(code) + " takes none"};
    // The workspace holds the technique, its body, --param2 and the direction, all set before
    // prepareChart runs. --converse gives a direction of -1.
    workspace.techniqueCode = code;
    workspace.techniqueParam = body;
    workspace.techniqueParam2 = o.param2.value_or(0);
    workspace.direction = o.converse ? -1 : 1;
    ChartPipeline pipeline(workspace, chartSettings);
    registerReturnSearches(pipeline);
    pipeline.placeClocks = placeClocks();
    pipeline.prepareChart(code, 2);
    BirthEntry entry = predictionEntry(o, natal);
    // The clock time of the technique's chart: noon for the synodic chart, midnight for the Fatum.
    if (!o.at.count("--at-time") && code == kSynodicTechnique) entry.time = "12:00:00";
    if (!o.at.count("--at-time") && (code == kFatumTechnique || code == kPrimaryTechnique || code == kSensitiveTechnique))
      entry.time = "00:00:00";
    // Runs after the time is settled, because the zone in force depends on the date and time at
    // the place.
    followPlaceZone(o, natal, entry);
    EntryRefusal refusal = pipeline.enterBirthData(2, entry);
    if (refusal != EntryRefusal::None) throw BadInput{predictionRefusal(refusal, entry)};
    pipeline.setAyanamsa(2);
    ChartRecord& prediction = workspace.slot(2);
    if (code == kReturnTechnique) {
      // Kept to tell, after the search, whether the chart moved at all.
      const double asked = prediction.jdUT;
      computeReturnChart(pipeline, 2, predictive);
      // A return search that leaves the moment non-finite or zero found nothing.
      if (!std::isfinite(prediction.jdUT) || prediction.jdUT == 0) throw Failure{"no return found"};
      requireFoundWithinEphemeris(prediction, asked, "--at");
      tables = QJsonObject{};
      if (body == kSun) tables["returnAscendant"] = returnAscendantRows(predictive.returnAscendant, prediction.birth);
      return prediction;
    }
    if (code == kSensitiveTechnique) {
      sensitive = computeSensitivePoints(pipeline);
      tables = QJsonObject{{"sensitivePoints", sensitivePointRows(sensitive)},
                           {"agePointDates", agePointDateRows(sensitive, prediction.birth)}};
      return prediction;
    }
    if (isTimeLordTechnique(code)) {
      // The periods of the natal chart's life, the prediction date telling which are in force.
      const int point = o.param.value_or(kAscendant);
      if (!isProfectionPoint(point))
        throw BadInput{"invalid param: " + std::to_string(point) + " (profections take 11, 1, 2, 12 or 14)"};
      // The prediction chart is used only for its moment, to tell which periods are in force; the
      // tables and the returned chart are the natal chart's.
      timeLords = timeLordTables(timeLordChart(natal), timeLordOptions(chartSettings.technique(), point), prediction.jdUT);
      tables = timeLordJson(code, timeLords);
      return natal;
    }
    if (code == kPrimaryTechnique) {
      // The natal chart's directions about the age at the prediction date.
      const TechniqueSettings t = chartSettings.technique();
      // Directed about the prediction moment, with the settings' key and slot 1's flags.
      primary = computePrimaryDirections(natal, prediction.jdUT, primaryKeyOf(t.primaryKey),
                                         pipeline.calcFlagsOf(1));
      const PrimaryDirections& directions = primary;
      QJsonArray rows;
      for (const auto& list : directions.lists) {
        const QJsonArray listRows = primaryDirectionRows(list, natal.birth);
        for (const QJsonValue& row : listRows) rows.append(row);
      }
      tables = QJsonObject{{"directions", rows}, {"mirror", primaryMirrorRows(directions.mirror)}};
      return natal;
    }
    if (isPredictiveChart(code)) {
      // Passes whether the desktop's progressedPeriodPoint setting equals 2.
      computePredictiveChart(pipeline, code, desktop.progressedPeriodPoint == 2, predictive);
      tables = predictiveTables(code, predictive, prediction);
      return prediction;
    }
    // Any code that reaches this point is either a transit or gets the annual lunations from the
    // prediction moment.
    pipeline.computeChart(code, 2);
    if (transit) {
      computeTransits({natal, pipeline.calcFlagsOf(2), chartSettings.aspects()}, body, prediction,
                      transits);
      tables = QJsonObject{{"transits", transitRows(transits, body)}};
    } else {
      lunations = annualLunations(prediction.jdUT, pipeline.calcFlagsOf(2), natal, chartSettings.aspects());
      tables = QJsonObject{{"lunations", lunationRows(lunations)}};
    }
    return prediction;
  }

  // The Jyotish tables of the natal chart, which is cast in a sidereal zodiac: the settings' or
  // --zodiac's, Lahiri's in place of the tropical. The dasha's periods in force are those of the
  // prediction date.
  const ChartRecord& vedicChart(const Options& o) {
    const int code = o.technique;
    // Only vargas take --param, and only a division that isVarga accepts; the other Jyotish
    // techniques take none.
    if (o.param && (code != kVargasTechnique || !isVarga(*o.param)))
      throw BadInput{"invalid param: " + std::to_string(*o.param) +
                     (code == kVargasTechnique ? " (vargas take 1, 2, 3, 4, 7, 9, 10, 12, 16, 20, 24, 27, 30, 40, 45 or 60)"
                                               : " (" + techniqueName(code) + " takes none)")};
    // A tropical western zodiac (setting 0) is replaced by Lahiri's for this command, before
    // natal() casts the chart.
    if (chartSettings.technique().westernZodiac == 0)
      chartSettings.addOverride("Técnica:ZodOc=" + std::to_string(kLahiriZodiac));
    const ChartRecord& natal = this->natal(o);
    if (code == kVargasTechnique) tables = vargaTables(natal);
    if (code == kAshtakavargaTechnique) tables = ashtakavargaTables(natal);
    // Only the dasha needs a prediction moment. It is entered in slot 2 with the place's zone, as
    // computeTechnique does.
    if (code == kVimshottariTechnique) {
      ChartPipeline pipeline(workspace, chartSettings);
      pipeline.prepareChart(code, 2);
      BirthEntry entry = predictionEntry(o, natal);
      followPlaceZone(o, natal, entry);
      if (EntryRefusal refusal = pipeline.enterBirthData(2, entry); refusal != EntryRefusal::None)
        throw BadInput{predictionRefusal(refusal, entry)};
      tables = vimshottariTables(natal, workspace.slot(2).jdUT, chartSettings.technique().dashaYear);
    }
    return natal;
  }

  // The Moon's aspects to the natal body --param (the table's kind) for 380 days from the --at
  // date at 0 h UT, with local times in --at-zone or on the clocks of the chart's place.
  const ChartRecord& hairCare(const Options& o, const ChartRecord& natal) {
    // Defaults to Mars; lunarAspectKind returns 0 for a body the table does not take.
    const int tag = o.param.value_or(kMars);
    if (lunarAspectKind(tag) == 0)
      throw BadInput{"invalid param: " + std::to_string(tag) + " (hair-care takes 4, 5, 6, 7 or 10)"};
    if (o.param2) throw BadInput{"invalid param2: hair-care takes none"};
    // The table starts at 0 h UT on the --at date at the natal place, so a time or another place
    // is refused rather than silently ignored.
    for (const char* option : {"--at-time", "--at-lat", "--at-lon"})
      if (o.at.count(option)) throw BadInput{std::string(option) + " does not go with hair-care"};
    PlaceClock clock = placeClockOf(atlasIfAny(), natal.birth);
    if (auto it = o.at.find("--at-zone"); it != o.at.end()) {
      const std::string zone = trim(it->second);
      if (!validZoneText(zone)) throw BadInput{"invalid --at-zone: " + it->second};
      // A zone typed by hand replaces the place's clocks, without summer time.
      clock = PlaceClock({zone, false});
    }
    std::string date = trim(o.at.count("--at") ? o.at.at("--at") : todayText());
    // A date without a sign gets "+", as parseDate expects.
    if (!date.empty() && date.front() != '-' && date.front() != '+') date.insert(0, "+");
    const auto d = parseDate(1, date);
    if (!d || !isCalendarDate(d->day, d->month, d->year)) throw BadInput{"invalid --at: " + date};
    const double start = julianDayOf(date, "00:00:00", "00.00 GMT");
    // Both ends of the span must lie inside the ephemeris, so a start whose 380 days would run
    // past the ephemeris's end is refused.
    if (!withinEphemeris(start) || !withinEphemeris(start + kLunarAspectSpan))
      throw BadInput{"invalid --at: " + date + " (outside the ephemeris)"};
    ChartPipeline pipeline(workspace, chartSettings);
    workspace.natal().techniqueParam = tag;
    lunarAspects = lunarAspectTable(natal, tag, pipeline.calcFlagsOf(1), start, clock);
    lunarAspectClock = clock;
    tables = QJsonObject{{"lunarAspects", lunarAspectRows(lunarAspects, clock)}};
    return natal;
  }

  // The facts of the stored chart --stored (read under its key even when birth options move its
  // time), the search over the trial birth times, and the chart of the best time in slot 3 with
  // the natal copy in slot 4.
  const ChartRecord& rectification(const Options& o) {
    if (o.param || o.param2) throw BadInput{"invalid param: rectification takes none"};
    // A copy that carries the stored record's id, found by name, so the facts are read even when
    // natal() dropped the id because birth options moved the time.
    ChartRecord keyed = workspace.natal();
    keyed.birth.chartId = charts().findByName(QString::fromStdString(*o.stored));
    ChartPipeline pipeline(workspace, chartSettings);
    const std::int32_t flags = pipeline.calcFlagsOf(1);
    const AspectSettings aspects = chartSettings.aspects();
    facts = loadFacts(charts(), keyed, flags, aspects);
    search = searchBirthTime(keyed, facts, flags, aspects);
    workspace.techniqueCode = kRectificationTechnique;
    // The test chart for the best trial's minutes is computed into slot 3, which is the chart
    // returned.
    computeTestChart(pipeline, search.trials[static_cast<std::size_t>(search.best)].minutes);
    tables = QJsonObject{{"events", rectificationEventRows(facts)},
                         {"trials", rectificationTrialRows(search)},
                         {"best", rectificationBestRows(search, workspace.natal().birth)}};
    return workspace.slot(3);
  }

  // The synastry charts of the natal chart (person 1) and the partner (person 2): the partner's
  // chart in slot 2, the composite in slot 3, the relationship chart in slot 4.
  const ChartRecord& synastryChart(const Options& o) {
    BirthData base = workspace.natal().birth;
    // The partner starts as the first person's chart with a fixed name and no record id. A stored
    // --partner replaces it entirely.
    base.name = "Parceiro";
    base.chartId = -1;
    if (o.partner) {
      const int id = charts().findByName(QString::fromStdString(*o.partner));
      if (id == 0) throw BadInput{"no stored chart named: " + *o.partner};
      base = birthDataOf(*charts().chart(id));
    }
    // A fresh Options whose birth map holds the partner's options under the first person's names,
    // so entryOf and placeFromAtlas serve both people.
    Options partner;
    partner.birth = o.partnerBirth;
    partner.julian = o.partnerJulian;
    BirthEntry entry = entryOf(partner, base);
    placeFromAtlas(partner.birth, entry);
    workspace.techniqueCode = kSynastryTechnique;
    ChartPipeline pipeline(workspace, chartSettings);
    const EntryRefusal refusal = pipeline.enterBirthData(2, entry);
    if (refusal != EntryRefusal::None) {
      // For a date, "invalid date: ..." becomes "invalid partner date: ..." by removing the first
      // word and putting the new prefix in front.
      std::string message = refusalMessage(refusal, entry);
      throw BadInput{"invalid partner " + message.substr(std::string("invalid ").size())};
    }
    overlays = computeSynastry(pipeline);
    tables = QJsonObject{{"interAspects", interAspectRows(workspace.slot(2))},
                         {"overlays", overlayRows(overlays)}};
    // The chart of the technique asked: the partner in slot 2, the composite in 3, the
    // relationship chart in 4.
    return workspace.slot(o.technique == kSynastryTechnique ? 2 : o.technique == kCompositeTechnique ? 3 : 4);
  }

  // The chart of a moment searched from the birth options: the Moon phase --param (0 new,
  // 1 first quarter, 2 full, 3 last quarter), or the ingress of body --param into sign --param2.
  const ChartRecord& searchedChart(const Options& o) {
    const int code = o.technique;
    const bool phase = code == kPhaseTechnique;
    // Phase defaults to 0, the new Moon; ingress defaults to the Sun entering sign 1.
    const int param = o.param.value_or(phase ? 0 : kSun), param2 = o.param2.value_or(1);
    if (phase ? param > 3 : (param < kSun || param > kPluto))
      throw BadInput{"invalid param: " + std::to_string(param) + (phase ? " (phase takes 0..3)" : " (ingress takes a body 1..10)")};
    if (!phase && (param2 < 1 || param2 > 12))
      throw BadInput{"invalid param2: " + std::to_string(param2) + " (ingress takes a sign 1..12)"};
    BirthData base = settings.defaultChart;
    // With --stored, the base is the stored chart with the birth options applied, as natal()
    // computes it; otherwise it is the default chart.
    if (o.stored) base = natal(o).birth;
    workspace.techniqueCode = code;
    workspace.techniqueParam = param;
    workspace.techniqueParam2 = phase ? 0 : param2;
    ChartPipeline pipeline(workspace, chartSettings);
    // The lunation searches are registered, and the place clocks set, before the chart is
    // computed.
    registerLunationSearches(pipeline);
    pipeline.placeClocks = placeClocks();
    BirthEntry entry = entryOf(o, base);
    placeFromAtlas(o.birth, entry);
    const EntryRefusal refusal = pipeline.enterBirthData(1, entry);
    if (refusal != EntryRefusal::None) throw BadInput{refusalMessage(refusal, entry)};
    pipeline.prepareChart(code, 1);
    pipeline.setAyanamsa(1);
    // The search starts from the entered moment; if computeChart leaves that moment unchanged,
    // nothing was found.
    const double asked = workspace.natal().jdUT;
    pipeline.computeChart(code, 1);
    requireFoundWithinEphemeris(workspace.natal(), asked, "date");
    return workspace.natal();
  }

  // A moment that a search found beyond the ephemeris would be a chart without bodies; a search
  // that ran off the ephemeris and found nothing leaves the chart at the moment it was asked from.
  static void requireFoundWithinEphemeris(const ChartRecord& chart, double asked, const std::string& field) {
    // An unchanged moment means the search found nothing, reported as nothing found from the date
    // asked.
    if (chart.jdUT == asked)
      throw BadInput{"invalid " + field + ": nothing found from " + chart.birth.dateText + " within the ephemeris (" +
                     ephemerisRangeText() + ")"};
    if (withinEphemeris(chart.jdUT)) return;
    throw BadInput{"invalid " + field + ": the moment found, " + chart.birth.dateText + " " + chart.birth.timeText +
                   ", is outside the ephemeris (" + ephemerisRangeText() + ")"};
  }

  // The conjunction chart (--param the pair key, --param2 0 the nearest, 1 the one before, 2 the
  // one after the --at date) from the conjunction table, or the development from the --at date
  // (--param the interval 1, 3, 7 or 30 days), in slot 2 at the place of the natal chart.
  const ChartRecord& conjunctionChart(const Options& o, const ChartRecord& natal) {
    const int code = o.technique;
    const bool chart = code == kConjunctionTechnique;
    // Without --param, the conjunction defaults to Jupiter and Saturn, and the development to the
    // interval in the desktop settings.
    const int param = o.param.value_or(chart ? pairKey(kJupiter, kSaturn) : desktop.conjunctionInterval);
    // A pair key is 16 × A + B, so the pair 6-7 gives 103, the usage text's Jupiter-Saturn
    // example.
    if (chart && !validPairKey(param))
      throw BadInput{"invalid param: " + std::to_string(param) + " (conjunction takes a pair key 16 x A + B, bodies 5..10, A < B)"};
    // developmentInterval returns its argument unchanged only for an allowed interval, so any
    // other value is refused.
    if (!chart && developmentInterval(param) != param)
      throw BadInput{"invalid param: " + std::to_string(param) + " (development takes 1, 3, 7 or 30)"};
    const int direction = o.param2.value_or(0);
    if (chart && direction > 2) throw BadInput{"invalid param2: " + std::to_string(direction) + " (0 nearest, 1 before, 2 after)"};
    if (!chart && o.param2) throw BadInput{"invalid param2: development takes none"};
    workspace.techniqueCode = code;
    workspace.techniqueParam = chart ? param : 0;
    workspace.techniqueParam2 = chart ? direction : 0;
    ChartPipeline pipeline(workspace, chartSettings);
    TaqCNJ table;
    // The table is opened only for the conjunction chart. The search lambda reads it by reference,
    // and it stays alive until the chart is computed.
    if (chart && !table.open(QString::fromStdString(paths[Folder::Conjunctions])))
      throw Failure{table.lastError().toStdString()};
    registerConjunctionSearch(pipeline, [&table](int key) { return table.storedMoments(key); });
    pipeline.placeClocks = placeClocks();
    workspace.setCurrentSlot(2);
    pipeline.prepareChart(code, 2);
    BirthEntry entry = predictionEntry(o, natal);
    // The development starts at midnight of the --at date.
    if (!chart) entry.time = "00:00:00";
    followPlaceZone(o, natal, entry);
    const EntryRefusal refusal = pipeline.enterBirthData(2, entry);
    if (refusal != EntryRefusal::None) throw BadInput{predictionRefusal(refusal, entry)};
    pipeline.setAyanamsa(2);
    ChartRecord& slot = workspace.slot(2);
    if (chart) {
      const double before = slot.jdUT;
      pipeline.computeChart(code, 2);
      // An unchanged moment means the table held no conjunction of that pair.
      if (slot.jdUT == before) throw Failure{"no stored conjunction of pair " + std::to_string(param)};
      return slot;
    }
    pipeline.computeChart(code, 2);
    development = conjunctionDevelopment(slot.jdUT, param, pipeline.calcFlagsOf(2), chartSettings.aspects());
    tables = QJsonObject{{"development", developmentRows(development, slot.birth.zoneText)}};
    return slot;
  }

  // Filled by the techniques; runChart, runRender and printTechnique read it after technique()
  // returns.
  QJsonObject tables;    // the technique's result tables, by name
  // This and the fields below keep each technique's results after technique() returns, so that
  // printTechnique's PrintTables can point at them.
  DevelopmentTable development;  // the conjunction development, for its printed page
  std::vector<LunarAspect> lunarAspects;  // the hair-care table and the zone of its times
  // Set only by the hair-care table; without it, printTechnique uses the natal place's clocks.
  std::optional<PlaceClock> lunarAspectClock;  // the clocks of the hair-care table's times
  TransitTable transits;  // the transit table of a transit technique
  PredictiveResults predictive;  // the tables of progressions, directions and returns
  LocalSpaceRecord localSpace;    // the directions of the local-space chart
  // The other techniques' tables, kept for their printed pages.
  std::vector<ArabicPart> arabicParts;
  std::vector<Fact> facts;      // of the rectification
  RectificationSearch search;   // its trial birth times
  std::vector<FixedStar> stars;
  SensitivePoints sensitive;
  PrimaryDirections primary;
  TimeLordTables timeLords;  // profections, firdaria and releasing
  LunationTable lunations{};
  HouseOverlays overlays;

 private:
  // The selected body of a transit technique: none for the daily table, Sun..Mars (default the
  // Sun) for the fast bodies, Jupiter..Pluto (default Jupiter) for the slow ones.
  static int transitBody(const Options& o) {
    if (o.technique == kDailyTransits) {
      // The daily table takes no body, but an explicit --param of 0 is accepted as meaning no
      // body.
      if (o.param.value_or(0) != 0) throw BadInput{"invalid param: transits takes no body"};
      return 0;
    }
    const bool fast = o.technique == kFastTransits;
    // Fast transits default to the Sun and take Sun..Mars; slow transits default to Jupiter and
    // take Jupiter..Pluto.
    const int body = o.param.value_or(fast ? kSun : kJupiter);
    if (fast ? (body < kSun || body > kMars) : (body < kJupiter || body > kPluto))
      throw BadInput{"invalid param: " + std::to_string(body) + (fast ? " (fast-transits takes 1..5)" : " (slow-transits takes 6..10)")};
    return body;
  }

  // The returning body: Sun..Pluto, the Sun when not given.
  static int returnBody(const Options& o) {
    const int body = o.param.value_or(kSun);
    if (body < kSun || body > kPluto) throw BadInput{"invalid param: " + std::to_string(body) + " (return takes a body 1..10)"};
    return body;
  }

  // The prediction date's entry: the options over the natal chart's time, zone and place, on
  // today's date when --at is not given.
  static BirthEntry predictionEntry(const Options& o, const ChartRecord& natal) {
    BirthEntry e = entryOf(natal.birth);
    // Set to Gregorian before the date is entered, whatever the natal chart's calendar.
    e.gregorian = true;
    auto take = [&](const char* option, std::string& field) {
      if (auto it = o.at.find(option); it != o.at.end()) field = it->second;
    };
    // Today's date first, replaced by --at when given. Time, zone and place stay the natal chart's
    // unless their options are given.
    setEntryDate(e, todayText());
    if (auto it = o.at.find("--at"); it != o.at.end()) setEntryDate(e, it->second);
    take("--at-time", e.time);
    take("--at-zone", e.zone);
    take("--at-lat", e.latitude);
    take("--at-lon", e.longitude);
    // An empty --at-zone would mean local mean time, so it is refused, as on the birth side.
    if (auto it = o.at.find("--at-zone"); it != o.at.end() && trim(it->second).empty())
      throw BadInput{"invalid --at-zone: " + it->second};
    return e;
  }

  static std::string predictionRefusal(EntryRefusal r, const BirthEntry& e) {
    switch (r) {
      case EntryRefusal::Date:
        return "invalid --at: " + std::string(e.beforeChrist ? "-" : "") + e.date +
               " (before birth or outside the ephemeris)";
      case EntryRefusal::Time: return "invalid --at-time: " + e.time;
      case EntryRefusal::Latitude: return "invalid --at-lat: " + e.latitude;
      case EntryRefusal::Longitude: return "invalid --at-lon: " + e.longitude;
      case EntryRefusal::Zone: return "invalid --at-zone: " + e.zone;
      // Place and None both give an empty message.
      case EntryRefusal::Place:
      case EntryRefusal::None: break;
    }
    return {};
  }

  // Opened by openCharts; chartsReadOnly_ records whether it was opened read only.
  std::unique_ptr<TaqMPP> charts_;
  bool chartsReadOnly_ = false;
  std::unique_ptr<Atlas> atlas_;

 public:
  // The warning of a skipped or repeated local time of a place taken from the atlas.
  std::string zoneWarning;
};

// One row of "Mapas.DB" as JSON, with the name of its group as "Grupo".
QJsonObject chartObject(const StoredChart& c, const QString& group) {
  // The keys are the table's column names, so the --json list can be read side by side with the
  // table.
  return QJsonObject{{"CodMPP", c.id},          {"Marca", c.marked},
                     {"Nome", c.name},          {"DJ", c.julianDay},
                     {"Greg", c.gregorian},     {"Fuso", c.zone},
                     {"HorEspecial", c.daylightSaving}, {"LatD", c.latitude},
                     {"LongD", c.longitude},    {"Local", c.place},
                     {"CodId", c.groupId},      {"Historico", c.history},
                     {"Endereco", c.address},   {"Bairro", c.district},
                     {"CEP", c.postalCode},     {"Cidade", c.city},
                     {"Fone", c.phone},         {"EMail", c.email},
                     {"Coment", c.comments},    {"FlRetif", c.hasFacts},
                     {"Grupo", group}};
}

// The code of the group named, 0 for none; the name as it was given to an import is found
// too; an unknown name is bad input.
int groupNamed(const TaqMPP& db, const std::optional<std::string>& groupName) {
  if (!groupName) return 0;
  // findGroup returns 0 or less for an unknown name, which is treated as bad input rather than
  // giving an empty list.
  const int code = db.findGroup(QString::fromStdString(*groupName));
  if (code > 0) return code;
  throw BadInput{"unknown group: " + shownValue(*groupName)};
}

int runChartsList(const std::string& home, const std::vector<std::string>& args,
                  std::ostream& out) {
  std::optional<std::string> groupName;
  bool json = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // --json and --group may come in either order, and a --group with no value after it is
    // refused.
    if (args[i] == "--json") json = true;
    else if (args[i] == "--group" && i + 1 < args.size()) groupName = args[++i];
    else if (args[i] == "--group") throw BadInput{"missing value for --group"};
    else throw BadInput{"unknown option: " + args[i]};
  }
  // No overrides are passed, since listing needs no chart settings.
  Session session(home, {});
  TaqMPP& db = session.charts();
  const std::vector<StoredChart> rows = db.charts(groupNamed(db, groupName));
  if (json) {
    QJsonArray array;
    for (const StoredChart& c : rows) array.append(chartObject(c, db.groupName(c.groupId)));
    out << QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString() << "\n";
    return 0;
  }
  // Tab-separated, with a header row. Dates, times and coordinates come from birthDataOf, in the
  // same text form as the birth options.
  out << "Nome\tData\tHora\tFuso\tLatitude\tLongitude\tLocal\tGrupo\n";
  for (const StoredChart& c : rows) {
    const BirthData b = birthDataOf(c);
    out << c.name.toStdString() << '\t' << b.dateText << '\t' << b.timeText << '\t'
        << c.zone.toStdString() << '\t' << b.latitudeText << '\t' << b.longitudeText << '\t'
        << c.place.toStdString() << '\t' << db.groupName(c.groupId).toStdString() << '\n';
  }
  return 0;
}

// "2 texts cut", then each cut: "line 7: Nome "..." cut to 40 characters".
std::string cutsSummary(const ImportReport& r) {
  if (r.cuts.empty()) return {};
  // For example, two cuts give "2 texts cut" followed by one line per cut.
  std::string text = std::to_string(r.cuts.size()) + (r.cuts.size() == 1 ? " text cut\n" : " texts cut\n");
  for (const auto& [line, what] : r.cuts)
    text += (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + what + "\n";
  return text;
}

// "12 charts added, 3 already there, 2 refused (lines 14, 20)", then the reasons: the lines of
// at most five refused records; then the texts cut.
std::string importSummary(const ImportReport& r) {
  constexpr std::size_t kShown = 5;
  std::string text = std::to_string(r.charts) + " charts added, " + std::to_string(r.alreadyThere) +
                     " already there, " + std::to_string(r.skipped) + " refused";
  std::string reasons;
  if (!r.refusals.empty()) {
    text += r.refusals.size() > 1 ? " (lines " : " (line ";
    // At most five refused lines are named and explained, and a longer list ends with ", ...)".
    for (std::size_t i = 0; i < r.refusals.size() && i < kShown; ++i) {
      text += (i > 0 ? ", " : "") + std::to_string(r.refusals[i].first);
      reasons += "line " + std::to_string(r.refusals[i].first) + ": " + r.refusals[i].second + "\n";
    }
    text += r.refusals.size() > kShown ? ", ...)" : ")";
  }
  return text + "\n" + reasons + cutsSummary(r);
}

int runChartsImport(const std::string& home, const std::vector<std::string>& args,
                    std::ostream& out) {
  std::optional<ImportFormat> format;
  std::optional<ExchangeFormat> exchange;
  std::string folder;
  bool lowercase = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--format") {
      if (i + 1 >= args.size()) throw BadInput{"missing value for --format"};
      // The name is tried both as an exchange format and as a legacy folder format; when it is an
      // exchange format, that branch is taken.
      exchange = exchangeFormatNamed(args[++i]);
      format = importFormatNamed(args[i]);
      if (!format && !exchange) throw BadInput{"unknown format: " + args[i]};
    } else if (a == "--lowercase") {
      lowercase = true;
    } else if (a.rfind("--", 0) == 0 || !folder.empty()) {
      throw BadInput{"unknown option: " + a};
    } else {
      folder = a;
    }
  }
  if (!format && !exchange) throw BadInput{"missing --format"};
  if (exchange) {
    // One file of an exchange format.
    if (folder.empty()) throw BadInput{"missing file"};
    if (lowercase) throw BadInput{"--lowercase applies to format A only"};
    const QString file = QString::fromStdString(folder);
    // Checked before the session, so a missing file stops the command without opening the chart
    // tables.
    if (!QFileInfo(file).isFile()) throw BadInput{"no such file: " + folder};
    Session session(home, {});
    TaqMPP& db = session.chartsToWrite();
    // Records that lack coordinates or a zone are placed through the atlas, which opens only if a
    // record needs it.
    const ImportReport r = importChartFile(db, *exchange, file, session.placeLookup());
    // A file that cannot be read is bad input; a chart table that cannot be written is not.
    if (r.unreadable > 0) throw BadInput{r.error.toStdString()};
    // A chart table that cannot be written keeps nothing of the import.
    if (!r.error.isEmpty()) throw Failure{r.error.toStdString()};
    out << importSummary(r);
    return 0;
  }
  if (folder.empty()) throw BadInput{"missing folder"};
  if (lowercase && *format != ImportFormat::LegacyA)
    throw BadInput{"--lowercase applies to format A only"};
  const QString source = QString::fromStdString(folder);
  if (!QFileInfo(source).isDir()) throw BadInput{"no such folder: " + folder};
  // A folder without files of the format is refused before the chart tables are opened for
  // writing.
  if (!importSourceReady(*format, source))
    throw BadInput{"no files of format " + std::string(importFormatName(*format)) + " in " +
                   folder};
  Session session(home, {});
  TaqMPP& db = session.chartsToWrite();
  // Importing the program's own chart folder into itself is refused.
  if (!canImportFrom(*format, source, db))
    throw BadInput{"the source folder is the program's own chart folder: " + folder};
  const ImportReport r = importCharts(db, *format, source, lowercase);
  if (!r.error.isEmpty()) throw Failure{r.error.toStdString()};  // the table could not be written
  out << r.files << " files converted\n" << r.charts << " charts converted\n";
  if (r.alreadyThere > 0) out << r.alreadyThere << " charts already there\n";
  if (r.skipped > 0) out << r.skipped << " records skipped\n";
  if (r.unreadable > 0) out << r.unreadable << " files unreadable\n";
  // Why, for the first five records or files: "CLIENTES.MPP, record 3: no valid date".
  constexpr std::size_t kShown = 5;
  // At most five reasons are printed, then a count of the rest: eight refusals print five lines
  // and then "... and 3 more".
  for (std::size_t i = 0; i < r.refusals.size() && i < kShown; ++i) out << r.refusals[i].second << "\n";
  if (r.refusals.size() > kShown) out << "... and " << r.refusals.size() - kShown << " more\n";
  out << cutsSummary(r);
  return 0;
}

// `charts export --format aaf|csv [--group NAME] FILE`.
int runChartsExport(const std::string& home, const std::vector<std::string>& args,
                    std::ostream& out) {
  std::optional<ExchangeFormat> format;
  std::optional<std::string> groupName;
  std::string file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Tested before either branch, so a --format or --group given as the last argument is refused
    // and nothing is read past the end.
    if ((a == "--format" || a == "--group") && i + 1 >= args.size())
      throw BadInput{"missing value for " + a};
    if (a == "--format") {
      format = exchangeFormatNamed(args[++i]);
      if (!format) throw BadInput{"unknown export format: " + args[i] + " (aaf or csv)"};
    } else if (a == "--group") {
      groupName = args[++i];
    } else if (a.rfind("--", 0) == 0 || !file.empty()) {
      throw BadInput{"unknown option: " + a};
    } else {
      file = a;
    }
  }
  if (!format) throw BadInput{"missing --format"};
  if (file.empty()) throw BadInput{"missing file"};
  // Checked before the session, as render does for its files.
  refuseOutputFile(file);
  Session session(home, {});
  TaqMPP& db = session.charts();
  // groupNamed returns 0 when --group is not given.
  const ExportReport r = exportChartFile(db, *format, groupNamed(db, groupName), QString::fromStdString(file));
  if (!r.error.isEmpty()) throw Failure{r.error.toStdString()};
  out << r.charts << " charts exported\n";
  return 0;
}

// `charts facts add|list|remove --stored NAME ...`: the rectification facts of a stored chart,
// edited as the rectification tab edits them and saved the same way.
int runChartsFacts(const std::string& home, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
  const std::string action = args.empty() ? std::string() : args[0];
  // The first word is the action, and the options after it are matched according to what that
  // action accepts.
  if (action != "add" && action != "list" && action != "remove")
    throw BadInput{"charts facts needs add, list or remove"};
  Options o;
  std::optional<std::string> fact, date;
  std::optional<int> importance, index;
  std::vector<std::array<int, 3>> selections;  // angle, body, weight
  bool json = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw BadInput{"missing value for " + a};
      return args[++i];
    };
    if (a == "--stored") o.stored = value();
    else if (a == "--json" && action == "list") json = true;
    else if (a == "--fact" && action != "list") fact = value();
    else if (a == "--date" && action != "list") date = value();
    else if (a == "--importance" && action == "add") importance = parseNumber(value(), 0, 3, "importance");
    else if (a == "--index" && action == "remove") index = parseNumber(value(), 1, kMaxFacts, "index");
    else if (a == "--aspect" && action == "add") {
      const std::string text = value();
      // Splits the text at every colon: "1:3:2" gives angle 1, body 3 and weight 2, while "1:3"
      // takes weight 1.
      const std::vector<std::string> part = [&] {
        std::vector<std::string> p;
        std::size_t from = 0;
        for (std::size_t colon; (colon = text.find(':', from)) != std::string::npos; from = colon + 1)
          p.push_back(text.substr(from, colon - from));
        p.push_back(text.substr(from));
        return p;
      }();
      if (part.size() < 2 || part.size() > 3) throw BadInput{"invalid aspect: " + text + " (ANGLE:BODY[:WEIGHT])"};
      selections.push_back({parseNumber(part[0], 1, kAnglePoints, "aspect angle"),
                            parseNumber(part[1], 1, kFactBodies, "aspect body"),
                            part.size() == 3 ? parseNumber(part[2], 0, 3, "aspect weight") : 1});
    } else throw BadInput{"unknown option: " + a};
  }
  if (!o.stored) throw BadInput{"charts facts needs --stored NAME"};
  if (action == "add" && (!fact || !date)) throw BadInput{"charts facts add needs --fact TEXT and --date DATE"};
  // A fact made only of spaces is refused, whichever action carries it.
  if (fact && trim(*fact).empty()) throw BadInput{"invalid fact: an empty text"};
  if (action == "remove" && !index && (!fact || !date))
    throw BadInput{"charts facts remove needs --index N or --fact TEXT and --date DATE"};

  Session session(home, {});
  // The chart comes from natal(), so --stored must name a stored chart; its record gives the id
  // under which the facts are stored.
  const ChartRecord& natal = session.natal(o);
  ChartPipeline pipeline(session.workspace, session.chartSettings);
  const std::int32_t flags = pipeline.calcFlagsOf(1);
  const AspectSettings aspects = session.chartSettings.aspects();
  // Only list opens the tables read only; add and remove need them writable before anything is
  // loaded.
  TaqMPP& db = action == "list" ? session.charts() : session.chartsToWrite();
  std::vector<Fact> facts = loadFacts(db, natal, flags, aspects);
  // Adds "+" to a date without a sign, so "01.05.1990" and "+01.05.1990" compare as the same day.
  auto dateOf = [](const std::string& text) {
    std::string d = trim(text);
    if (!d.empty() && d.front() != '-' && d.front() != '+') d.insert(0, "+");
    return d;
  };

  if (action == "add") {
    const std::string d = dateOf(*date);
    switch (addFact(facts, natal, *fact, d, flags, aspects)) {
      case FactRefusal::BadDate: throw BadInput{"invalid date: " + *date};
      case FactRefusal::Full: throw BadInput{"a chart holds at most 100 facts"};
      case FactRefusal::Duplicate: throw BadInput{"duplicate fact: " + *fact + " on " + *date};
      case FactRefusal::None: break;
    }
    // The description keeps its first 50 characters: say so, beside the output.
    if (charCount(*fact) > kFactDescriptionCapacity)
      err << "fact " << quotedValue(facts.back().description) << " cut to " << kFactDescriptionCapacity
          << " characters\n";
    Fact& f = facts.back();
    if (importance) f.importance = *importance;
    for (const auto& [s, c, w] : selections) {
      // The refusal names its cause: the pair is already selected, the fact already holds its
      // maximum number of selections, or the two have no aspect on the fact's date.
      if (!selectAspect(f, s, c))
        throw BadInput{"invalid aspect: " + std::string(factPointKey(factPointOfAngle(s))) + " to body " +
                       std::to_string(c) + (f.isSelected(s, c) ? " given twice" : f.selected.size() >= kMaxSelections ? " (at most 14)" : " has no aspect on that date")};
      f.weight[static_cast<std::size_t>(s)][static_cast<std::size_t>(c)] = w;
    }
  } else if (action == "remove") {
    std::size_t at = facts.size();
    // --index counts from 1. Without it, the last fact matching both the text and the day is
    // removed.
    if (index) at = static_cast<std::size_t>(*index - 1);
    else
      for (std::size_t i = 0; i < facts.size(); ++i)
        if (facts[i].description == *fact && factDayNumber(facts[i].dateText) == factDayNumber(dateOf(*date))) at = i;
    if (at >= facts.size()) throw BadInput{"no such fact"};
    facts.erase(facts.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // The facts are saved only for add and remove; list just reads and prints them.
  if (action != "list" && !saveFacts(db, natal.birth.chartId, facts))
    throw Failure{"cannot store the facts: " + db.lastError().toStdString()};
  const QJsonObject tables{{"events", rectificationEventRows(facts)}};
  if (json) out << QJsonDocument(tables).toJson(QJsonDocument::Compact).toStdString() << "\n";
  else out << tablesText(tables);
  return 0;
}

int runCharts(const std::string& home, const std::vector<std::string>& args, std::ostream& out,
              std::ostream& err) {
  // The first word chooses the subcommand, and the rest of the line is passed to it.
  if (args.empty()) throw BadInput{"charts needs list, import, export or facts"};
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "list") return runChartsList(home, rest, out);
  if (args[0] == "import") return runChartsImport(home, rest, out);
  if (args[0] == "export") return runChartsExport(home, rest, out);
  if (args[0] == "facts") return runChartsFacts(home, rest, out, err);
  throw BadInput{"unknown charts command: " + args[0]};
}

// chart --batch FILE --json: the natal chart of every birth of the file on every core, one line
// each in file order, as `chart --json` prints it; a record that gives no chart gives its error.
int runBatch(const std::string& home, const Options& o, std::ostream& out) {
  // Any birth, prediction, partner or parameter option is refused, because every birth comes from
  // the file.
  const bool others = !o.birth.empty() || o.julian || o.daylightSaving || o.stored || o.partner ||
                      !o.partnerBirth.empty() || o.elect || !o.at.empty() || o.param || o.param2 || o.converse;
  if (o.technique != 1 || others)
    throw BadInput{"chart --batch takes the births from its file: only technique options and --set go with it"};
  if (!o.json) throw BadInput{"chart --batch needs --json"};
  // Read as a stream: a huge file, or a device that never ends, costs no more than its lines.
  std::ifstream file(o.batch, std::ios::binary);
  // A directory may open as a stream, so it is tested separately.
  if (!file || QFileInfo(QString::fromStdString(o.batch)).isDir()) throw BadInput{"cannot read " + o.batch};
  Session session(home, o.overrides, o.language);
  const BatchBirths births = readBatchBirths(file, session.placeLookup());
  // A file-wide error, such as a header missing its columns, stops the command. Errors in single
  // records become their own output lines below.
  if (!births.error.empty()) throw BadInput{o.batch + ": " + births.error};
  const ChartBatchSettings settings{session.chartSettings.technique(), session.chartSettings.aspects(),
                                    session.paths[Folder::Ephemeris]};
  // Computed once and shared by every record's callback.
  const std::string name = techniqueName(1);
  runChartBatch(births.records.size(), settings,
                [&](std::size_t i, ChartPipeline& pipeline) {
                  const BatchBirth& birth = births.records[i];
                  // Record numbers count from 1 in file order, and the line is where the record
                  // starts in the file.
                  if (!birth.entry) return batchErrorJson(i + 1, birth.line, birth.error);
                  const EntryRefusal refusal = pipeline.computeNatal(*birth.entry);
                  if (refusal != EntryRefusal::None)
                    return batchErrorJson(i + 1, birth.line, refusalMessage(refusal, *birth.entry));
                  const ChartRecord& natal = pipeline.workspace().natal();
                  QJsonObject tables;
                  addChartTables(tables, natal);
                  return techniqueChartJson(natal, 1, name, tables);
                },
                [&](const std::string& lines) { out << lines; });
  return 0;
}

int runChart(const std::string& home, const std::vector<std::string>& args, std::ostream& out) {
  Options o = parseOptions(args, Command::Chart);
  // The timeline and the graphic ephemeris have no chart to print, so the message says where they
  // are produced.
  if (isTimelinePicture(o.technique))
    throw BadInput{"the timeline and the graphic ephemeris are drawn by render and print; their rows come from events timeline"};
  // A batch takes its own path and builds its own session.
  if (!o.batch.empty()) return runBatch(home, o, out);
  Session session(home, o.overrides, o.language);
  const ChartRecord& chart = session.technique(o);
  if (o.json) {
    // Only the JSON carries the chart's own tables; the text output writes the chart itself
    // through chartTable.
    addChartTables(session.tables, chart);
    out << techniqueChartJson(chart, o.technique, techniqueName(o.technique), session.tables, session.zoneWarning);
  } else if (o.csv) {
    // CSV writes only the technique's tables, without the chart.
    out << tablesCsv(session.tables);
  } else {
    out << chartTable(chart) << tablesText(session.tables);
  }
  return 0;
}

// atlas find NAME [--date D --time T] [--json]: the places of that name, with the zone in force
// at the moment given.
int runAtlas(const std::string& home, const std::vector<std::string>& args, std::ostream& out) {
  if (args.empty() || args[0] != "find") throw BadInput{"unknown atlas command: " + (args.empty() ? "" : args[0])};
  // Without --time, a given date is read at noon.
  std::string name, date, time = "12:00:00";
  bool json = false, dateGiven = false;
  std::optional<int> language;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw BadInput{"missing value for " + a};
      return args[++i];
    };
    if (a == "--date") {
      date = trim(value());
      dateGiven = true;
    } else if (a == "--time") time = trim(value());
    else if (a == "--json") json = true;
    else if (a == "--language") language = parseNumber(value(), 0, 6, "language");
    else if (name.empty() && a.rfind("--", 0) != 0) name = a;
    else throw BadInput{"unknown option: " + a};
  }
  if (trim(name).empty()) throw BadInput{"atlas find needs a place NAME"};
  if (dateGiven && !dateShaped(date)) throw BadInput{"invalid date: " + date};
  // The date is optional: without one it stays empty, and the date checks below are skipped.
  if (!date.empty() && date.front() != '-' && date.front() != '+') date.insert(0, "+");
  const auto d = parseDate(1, date);
  if (!date.empty() && (!d || !isCalendarDate(d->day, d->month, d->year))) throw BadInput{"invalid date: " + date};
  if (!validTimeText(time, 1)) throw BadInput{"invalid time: " + time};
  Session session(home, {}, language);
  const QJsonArray rows = atlasFindRows(session.atlas(), QString::fromStdString(name), date, time,
                                        session.interfaceLanguage);
  if (json) out << QJsonDocument(rows).toJson(QJsonDocument::Compact).toStdString() << "\n";
  else out << atlasFindText(rows);
  return 0;
}

// A date of the span of `events`, "[+|-]dd.mm.yyyy", as the Julian day of its start on the
// place's clocks.
double spanDay(const std::string& option, const std::string& text, const PlaceClock& clock) {
  // A date without a sign gets "+". The day starts at 00:00 in the zone the place's clocks give
  // for that local moment.
  std::string date = trim(text);
  if (!date.empty() && date.front() != '-' && date.front() != '+') date.insert(0, "+");
  const auto d = parseDate(1, date);
  if (!d || !isCalendarDate(d->day, d->month, d->year)) throw BadInput{"invalid " + option + ": " + text};
  const double jd = julianDayOf(date, "00:00:00", clock.atLocal(date, "00:00:00").text);
  if (!withinEphemeris(jd)) throw BadInput{"invalid " + option + ": " + text + " (outside the ephemeris)"};
  return jd;
}

// The pair key of `--pair A-B`: two bodies of Mars (5) .. Pluto (10), in either order.
int parsePair(const std::string& text) {
  const auto dash = text.find('-');
  // Without a dash, both halves are empty and become body 0, which validPairKey refuses.
  const std::string a = dash == std::string::npos ? std::string() : trim(text.substr(0, dash));
  const std::string b = dash == std::string::npos ? std::string() : trim(text.substr(dash + 1));
  auto body = [](const std::string& t) {
    return !t.empty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), ::isdigit) ? std::stoi(t) : 0;
  };
  // Sorted, so "7-6" and "6-7" give the same key, pairKey(6, 7).
  const int first = std::min(body(a), body(b)), second = std::max(body(a), body(b));
  if (!validPairKey(pairKey(first, second)))
    throw BadInput{"invalid --pair: " + text + " (two bodies 5..10, as 6-7 for Jupiter-Saturn)"};
  return pairKey(first, second);
}

// The progress of a long search on standard error, when that is a terminal: "events: 45%",
// rewritten in place, and cleared when the search is done. Rows written to the same terminal
// as they are found show the progress themselves, and the two would mix.
class TerminalProgress {
 public:
  explicit TerminalProgress(bool streamed)
      : shown_(isatty(STDERR_FILENO) != 0 && !(streamed && isatty(STDOUT_FILENO) != 0)) {}
  std::function<void(double)> callback() const {
    if (!shown_) return {};
    return [this](double p) {
      const int percent = static_cast<int>(p * 100);
      // The line is redrawn only when the whole percent changes, so repeated reports of the same
      // percent write nothing.
      if (percent == last_) return;
      last_ = percent;
      std::fprintf(stderr, "\revents: %d%%", percent);
      std::fflush(stderr);
    };
  }
  void done() const {
    // Overwrites the progress text with spaces and returns to the start of the line, and only if
    // something was shown.
    if (shown_ && last_ >= 0) std::fprintf(stderr, "\r            \r");
  }

 private:
  bool shown_;
  // mutable because the callback, handed out by a const method, updates it.
  mutable int last_ = -1;
};

// {"events":[...]} as one JSON document written as its rows come, made into JSON a thousand
// at a time, so that a long list is never held whole.
template <class T, class Rows>
class EventsJsonStream {
 public:
  // The opening is written at once, and finish must be called to close the document. rowsOf is
  // held by reference, so it must outlive the stream.
  EventsJsonStream(std::ostream& out, const Rows& rowsOf) : out_(out), rowsOf_(rowsOf) { out_ << "{\"events\":["; }
  void add(const T& row) {
    part_.push_back(row);
    // Rows are converted a thousand at a time, so memory holds one chunk at a time rather than the
    // whole list.
    if (part_.size() == 1000) flush();
  }
  void finish() {
    flush();
    out_ << "]}\n";
  }

 private:
  void flush() {
    for (const QJsonValue& row : rowsOf_(part_)) {
      // first_ persists across flushes, so commas fall between rows across chunk boundaries too.
      if (!first_) out_ << ',';
      first_ = false;
      out_ << QJsonDocument(row.toObject()).toJson(QJsonDocument::Compact).toStdString();
    }
    out_.flush();
    part_.clear();
  }
  std::ostream& out_;
  const Rows& rowsOf_;
  std::vector<T> part_;
  bool first_ = true;
};

// The options of the timeline's kinds: each goes with its own kind only.
void checkTimelineOptions(const std::string& kind, const Options& o) {
  // --orb and --technique belong to timeline, and --kind and --previous to next; every other kind
  // refuses them.
  if (o.orb && kind != "timeline") throw BadInput{"--orb goes with events timeline"};
  if (!o.eventTechnique.empty()) {
    if (kind != "timeline") throw BadInput{"--technique goes with events timeline"};
    if (o.eventTechnique != "transits" && o.eventTechnique != "progressions" && o.eventTechnique != "solar-arc" &&
        o.eventTechnique != "all")
      throw BadInput{"invalid --technique: " + o.eventTechnique + " (transits, progressions, solar-arc or all)"};
  }
  if ((!o.eventKind.empty() || o.previous) && kind != "next") throw BadInput{"--kind and --previous go with events next"};
  if (!o.eventKind.empty() && o.eventKind != "transits" && o.eventKind != "ingresses" && o.eventKind != "stations")
    throw BadInput{"invalid --kind: " + o.eventKind + " (transits, ingresses or stations)"};
  // next takes a moment rather than a span, and only its time and zone options; the place stays
  // the natal one.
  if (kind == "next") {
    if (!o.at.count("--at")) throw BadInput{"events next needs --at DATE"};
    if (o.at.count("--at-lat") || o.at.count("--at-lon")) throw BadInput{"events next takes --at, --at-time and --at-zone"};
    if (!o.from.empty() || !o.to.empty()) throw BadInput{"events next takes --at, not --from and --to"};
  } else if (!o.at.empty()) {
    throw BadInput{"--at options go with events next"};
  }
}

// The moment of --at [--at-time] on the clocks of the natal place then, or in --at-zone.
double atMoment(const Options& o, const PlaceClock& clock) {
  std::string date = trim(o.at.at("--at"));
  // checkTimelineOptions has ensured --at is given, and parseOptions that it is date-shaped, so
  // the date is not empty here.
  if (date.front() != '-' && date.front() != '+') date.insert(0, "+");
  const auto time = o.at.find("--at-time");
  // Midnight when --at-time is absent.
  const std::string clockTime = time == o.at.end() ? "00:00:00" : trim(time->second);
  const auto zone = o.at.find("--at-zone");
  // A given --at-zone is used as the zone; otherwise it is the zone in force at that moment on the
  // natal place's clocks.
  const double jd = julianDayOf(date, clockTime, zone == o.at.end() ? clock.atLocal(date, clockTime).text : trim(zone->second));
  if (!withinEphemeris(jd)) throw BadInput{"invalid --at: " + o.at.at("--at") + " (outside the ephemeris)"};
  return jd;
}

// events next: the first exact transit, ingress or station after (before) the moment given, read
// on the clocks of the natal place then unless --at-zone names the zone.
int runNextEvent(const Options& o, Session& session, const ChartRecord& natal, const PlaceClock& clock,
                 std::ostream& out) {
  const double jd = atMoment(o, clock);
  ChartPipeline pipeline(session.workspace, session.chartSettings);
  NextEventRequest request;
  request.jdUT = jd;
  request.previous = o.previous;
  // Transits, unless --kind asks for ingresses or stations.
  request.kind = o.eventKind == "ingresses" ? NextEventKind::Ingresses
                 : o.eventKind == "stations" ? NextEventKind::Stations
                                             : NextEventKind::Transits;
  request.flags = pipeline.calcFlagsOf(1);
  request.aspects = session.chartSettings.aspects();
  // Only the natal points are taken from a transit request whose span is this single moment.
  request.natal = exactTransitRequest(natal, request.flags, request.aspects, jd, jd).natal;
  const std::optional<NextEvent> found = findNextEvent(request);
  // When no event is found, the output is an empty events table rather than an error.
  const QJsonObject tables{{"events", found ? nextEventRows(*found, clock) : QJsonArray{}}};
  if (o.json) out << QJsonDocument(tables).toJson(QJsonDocument::Compact).toStdString() << "\n";
  else out << (o.csv ? tablesCsv(tables) : tablesText(tables));
  return 0;
}

int runEvents(const std::string& home, const std::vector<std::string>& args, std::ostream& out) {
  static const char* const kinds[] = {"transits", "phases",    "ingresses", "stations",    "eclipses",
                                      "void-moon", "returns", "directions", "conjunctions", "timeline",
                                      "shadows",   "next"};
  const std::string kind = args.empty() ? std::string() : args[0];
  // The kind must be one of the listed names; the rest of the line is parsed as events options.
  if (std::find(std::begin(kinds), std::end(kinds), kind) == std::end(kinds))
    throw BadInput{args.empty() ? "events needs a kind: transits, phases, ingresses, stations, eclipses, void-moon, returns, directions, conjunctions, timeline, shadows, next"
                                : "unknown event kind: " + kind};
  Options o = parseOptions({args.begin() + 1, args.end()}, Command::Events);
  // Only returns take --param, which names the returning body.
  if (o.param && kind != "returns") throw BadInput{"invalid param: events " + kind + " takes none"};
  if (!o.pair.empty() && kind != "conjunctions") throw BadInput{"--pair goes with events conjunctions"};
  checkTimelineOptions(kind, o);
  // parseOptions already validated the text; here parsePair gives the key, and 0 stands for no
  // pair asked.
  const int pair = o.pair.empty() ? 0 : parsePair(o.pair);
  const int body = o.param.value_or(kSun);
  if (kind == "returns" && (body < kSun || body > kPluto))
    throw BadInput{"invalid param: " + std::to_string(body) + " (returns take a body 1..10)"};
  Session session(home, o.overrides, o.language);
  // The natal chart: the transits' target, and for every kind the place whose clocks the
  // dates are shown on, each in the zone in force then.
  const ChartRecord& natal = session.natal(o);
  // Built once; every date written is read on these clocks, in the zone in force at that date's
  // own moment.
  const PlaceClock clock = placeClockOf(session.atlasIfAny(), natal.birth);
  if (kind == "next") return runNextEvent(o, session, natal, clock, out);
  const double from = spanDay("--from", o.from, clock);
  // One day is added so the span covers the whole --to day: --from and --to on the same date give
  // a span of one day.
  const double to = spanDay("--to", o.to, clock) + 1;  // the whole last day
  if (to <= from) throw BadInput{"invalid span: --to " + o.to + " is before --from " + o.from};
  // 366.25 × 200 is 73250 days. Directions and conjunctions are exempt from the limit.
  if (to - from > 366.25 * 200 && kind != "directions" && kind != "conjunctions") throw BadInput{"invalid span: at most 200 years"};
  ChartPipeline pipeline(session.workspace, session.chartSettings);
  const std::int32_t flags = pipeline.calcFlagsOf(1);
  // Progress is shown only for transits written as JSON, the case whose rows are streamed as they
  // are found.
  const TerminalProgress progress(kind == "transits" && o.json);
  const SearchControl control{progress.callback()};
  // The events found, written as rows: JSON as they come; text and CSV, aligned, from the
  // whole table.
  auto write = [&](const auto& found, const auto& rowsOf) {
    // The progress line is cleared before the first row is written.
    progress.done();
    if (o.json) {
      // The stream's row type is taken from what the search returned, so one lambda serves every
      // kind.
      EventsJsonStream<typename std::decay_t<decltype(found)>::value_type, std::decay_t<decltype(rowsOf)>> stream(out, rowsOf);
      for (const auto& e : found) stream.add(e);
      stream.finish();
      return;
    }
    // Text and CSV are aligned over the whole table, so they are built from all rows at once.
    const QJsonObject tables{{"events", rowsOf(found)}};
    out << (o.csv ? tablesCsv(tables) : tablesText(tables));
  };
  const auto sky = [&](const std::vector<SkyEvent>& part) { return skyEventRows(part, clock); };
  if (kind == "timeline") {
    TimelineRequest request{from, to, &natal, flags, session.chartSettings.aspects(), o.orb, {}};
    const std::string t = o.eventTechnique.empty() ? "transits" : o.eventTechnique;
    // A technique is searched when it is named or when "all" is given; the default is transits.
    for (int i = 0; i < kTimelineTechniques; ++i)
      request.techniques[static_cast<std::size_t>(i)] = t == "all" || t == timelineTechniqueName(static_cast<TimelineTechnique>(i));
    write(findTimelinePeriods(request, control), [](const std::vector<TimelinePeriod>& part) { return timelinePeriodRows(part); });
  } else if (kind == "shadows") {
    write(findShadows(from, to, flags, control), [](const std::vector<RetrogradeShadow>& part) { return shadowRows(part); });
  } else if (kind == "transits") {
    const ExactTransitRequest request =
        exactTransitRequest(natal, flags, session.chartSettings.aspects(), from, to);
    const auto rows = [&](const std::vector<ExactTransit>& part) { return exactTransitRows(part, clock); };
    if (o.json) {
      // The longest search: its rows are written as they are found.
      EventsJsonStream<ExactTransit, decltype(rows)> stream(out, rows);
      // Each transit is added as soon as it is found, so the first rows appear before the search
      // ends.
      forEachExactTransit(request, [&](const ExactTransit& e) { stream.add(e); }, control.progress);
      progress.done();
      stream.finish();
    } else {
      write(findExactTransits(request, control.progress), rows);
    }
  } else if (kind == "phases") {
    write(findMoonPhases(from, to, flags, control), sky);
  } else if (kind == "ingresses") {
    write(findIngresses(from, to, flags, 1, 10, control), sky);
  } else if (kind == "stations") {
    write(findStations(from, to, flags, control), sky);
  } else if (kind == "eclipses") {
    write(findEclipses(from, to, control), sky);
  } else if (kind == "void-moon") {
    write(findVoidMoons(from, to, flags, o.toPluto, control), sky);
  } else if (kind == "conjunctions") {
    // The key holds both bodies: 103 / 16 is 6 and 103 % 16 is 7.
    write(pair ? findConjunctions(from, to, pair / 16, pair % 16, conjunctionFlags(), control)
               : findAllConjunctions(from, to, conjunctionFlags(), control),
          [&](const std::vector<Conjunction>& part) { return conjunctionRows(part, clock); });
  } else if (kind == "directions") {
    write(primaryDirectionsBetween(natal, from, to, primaryKeyOf(session.chartSettings.technique().primaryKey), flags),
          [&](const std::vector<PrimaryDirection>& part) { return primaryDirectionRows(part, natal.birth, clock); });
  } else {
    // The return flags follow the natal zodiac and the siderealReturns setting, and the target is
    // the body's natal longitude under those same flags.
    const std::int32_t searched =
        returnFlags(flags, natal.zodiacMode, session.chartSettings.technique().siderealReturns);
    write(findReturns(body, searched, longitude(natal.jdUT, searched, body), from, to),
          [&](const std::vector<double>& part) { return returnRows(part, body, searched, natal.birth, clock); });
  }
  return 0;
}

// The slot that holds a technique's chart: the harmonic chart in slot 0, the composite in 3, the
// relationship and local-space charts in 4, returns, predictive charts and the partner in 2, the
// natal chart otherwise.
int techniqueSlot(int code) {
  // Conjunction and development charts share slot 2 with returns and predictive charts.
  const bool own = code == kReturnTechnique || isPredictiveChart(code) || code == kConjunctionTechnique ||
                   code == kDevelopmentTechnique;
  return code == kHarmonicTechnique                                    ? 0
         : code == kCompositeTechnique                                  ? 3
         : code == kRelationshipTechnique || code == kLocalSpaceTechnique ? 4
         : own || code == kSynastryTechnique                            ? 2
                                                                        : 1;
}

void checkDrawn(RenderResult result, const Session& session, const std::string& scheme, const std::string& file,
                const QString& writeError) {
  // Each failed result maps to one message: an unknown scheme name is bad input, and the others
  // are failures. A result not listed here passes.
  if (result == RenderResult::UnknownScheme) throw BadInput{"unknown scheme: " + scheme};
  if (result == RenderResult::NoFonts) throw Failure{"glyph fonts missing in " + session.program + "_ARQ/"};
  if (result == RenderResult::NoMap) throw Failure{"land outlines missing: " + session.program + "_ARQ/coastlines.txt"};
  if (result == RenderResult::NoGui) throw Failure{"drawing needs a graphical application"};
  // The writer's own reason is used when it gave one.
  if (result == RenderResult::WriteFailed)
    throw Failure{writeError.isEmpty() ? "cannot write " + file : writeError.toStdString()};
}

// Declared here because runRender calls it, for time lords, before its definition.
int printTechnique(const std::string& home, const Options& o, std::ostream& out);

// render/print --technique timeline or graphic-ephemeris: the picture of the span's periods in orb
// (every technique) or of the bodies' longitudes, with the prediction date of --at as a line.
int runTimelinePicture(const std::string& home, const Options& o, bool print, std::ostream& out) {
  const bool ephemeris = o.technique == kGraphicEphemerisTechnique;
  // Both ends of the span are required.
  if (o.from.empty() || o.to.empty()) throw BadInput{techniqueName(o.technique) + " needs --from DATE and --to DATE"};
  if (print && ephemeris) throw BadInput{"print draws the timeline; render --pdf draws the graphic ephemeris"};
  // Defaults to 360; 22 stands for 22.5, as parseOptions reads it.
  const double modulus = o.param.value_or(360) == 22 ? 22.5 : o.param.value_or(360);
  if (ephemeris && std::find(kEphemerisModuli.begin(), kEphemerisModuli.end(), modulus) == kEphemerisModuli.end())
    throw BadInput{"invalid param: " + std::to_string(*o.param) + " (the modulus: 360, 90, 45, 30 or 22.5)"};
  // These options belong to the graphic ephemeris, and the timeline refuses them.
  if (!ephemeris && (o.param || o.declination || o.node))
    throw BadInput{"--param, --declination and --node go with graphic-ephemeris"};
  if (!o.bodies.empty() && (ephemeris || (o.bodies != "slow" && o.bodies != "fast" && o.bodies != "all")))
    throw BadInput{"invalid --bodies: " + o.bodies + " (slow, fast or all, with the timeline)"};
  Session session(home, o.overrides, o.language);
  const ChartRecord& natal = session.natal(o);
  const PlaceClock clock = placeClockOf(session.atlasIfAny(), natal.birth);
  TimelinePicture picture;
  TimelineSpan& span = picture.span;
  span.from = spanDay("--from", o.from, clock);
  span.to = spanDay("--to", o.to, clock) + 1;
  if (span.to <= span.from) throw BadInput{"invalid span: --to " + o.to + " is before --from " + o.from};
  // 366.25 × 10 + 1 is 3663.5 days: ten years of span plus the added last day.
  if (span.to - span.from > 366.25 * 10 + 1) throw BadInput{"invalid span: at most ten years"};
  // The system clock's seconds since 1970 divided by 86400, added to 2440587.5, the Julian day of
  // 1 January 1970 at 0 h UT.
  span.today = 2440587.5 + static_cast<double>(std::time(nullptr)) / 86400;  // the clock, UT
  if (o.at.count("--at")) span.prediction = atMoment(o, clock);
  picture.texts.title = session.language.text(ephemeris ? "EfemGrafica" : "LinhaTempo") + " — " +
                        QString::fromStdString(natal.birth.name);
  for (int m = 1; m <= 12; ++m) picture.texts.months[static_cast<std::size_t>(m)] = session.language.name(NameTable::MonthAbbreviation, m);
  if (o.size) picture.width = *o.size;
  // The height is five eighths of the width, so a --size of 800 gives 500.
  picture.height = picture.width * 5 / 8;
  ChartPipeline pipeline(session.workspace, session.chartSettings);
  const std::int32_t flags = pipeline.calcFlagsOf(1);
  // All three timeline techniques are searched; the filter below chooses which rows are drawn.
  TimelineRequest request{span.from, span.to, &natal, flags, session.chartSettings.aspects(), std::nullopt, {true, true, true}};
  std::vector<TimelinePeriod> periods;
  GraphicEphemeris graphic;
  if (ephemeris) {
    // Samples the span at 600 points.
    graphic = sampleGraphicEphemeris(span.from, span.to, 600, flags, modulus, o.declination, o.node);
    picture.ephemeris = &graphic;
    picture.natal = exactTransitRequest(natal, flags, request.aspects, span.from, span.to).natal;
  } else {
    periods = findTimelinePeriods(request);
    picture.periods = &periods;
    // A year at a glance: by default the slow movers, that is the transits of Jupiter..Pluto and
    // every progressed and directed point; the fast transits make a row for nearly every aspect.
    picture.filter.fast = o.bodies == "fast" || o.bodies == "all";
    // Slow rows are shown unless only fast ones are asked for, and "all" shows both.
    picture.filter.slow = o.bodies != "fast";
    picture.rowHeight = 14;
  }
  RenderRequest r{session.program, session.settings, o.scheme, 0, o.technique, session.paths.formLayoutFile(), false};
  QString writeError;
  r.writeError = &writeError;
  // The format and the file follow the same order: PNG, then SVG, then PDF.
  const PictureFormat format = !o.png.empty() ? PictureFormat::Png : !o.svg.empty() ? PictureFormat::Svg : PictureFormat::Pdf;
  const std::string& file = !o.png.empty() ? o.png : !o.svg.empty() ? o.svg : o.pdf;
  checkDrawn(renderTimeline(r, picture, format, file), session, o.scheme, file, writeError);
  out << file << "\n";
  return 0;
}

int runRender(const std::string& home, const std::vector<std::string>& args, std::ostream& out) {
  Options o = parseOptions(args, Command::Render);
  // Span pictures and time lords leave the chart path before any session is built here.
  if (isTimelinePicture(o.technique)) return runTimelinePicture(home, o, false, out);
  // The time lords' pictures are their printed pages.
  if (isTimeLordTechnique(o.technique)) return printTechnique(home, o, out);
  Session session(home, o.overrides, o.language);
  // Called for its effects: the charts land in the workspace slots and the results in the session.
  session.technique(o);
  // A return or a predictive chart is drawn alone; the other techniques around the natal chart.
  const ChartRecord& chart = session.workspace.slot(techniqueSlot(o.technique));
  RenderRequest request{session.program, session.settings, o.scheme,
                        o.size.value_or(o.panels ? 0 : 800), o.technique,
                        session.paths.formLayoutFile(), session.chartSettings.technique().helio};
  QString writeError;
  request.writeError = &writeError;
  if (o.technique >= kDailyTransits && o.technique <= kSlowTransits) {
    // A transit picture also receives the slot 2 chart and the transit table.
    request.outer = &session.workspace.slot(2);
    request.transits = &session.transits;
  }
  if (o.technique == kVargasTechnique) {
    const TechniqueSettings t = session.chartSettings.technique();
    // Defaults to D1.
    const int division = o.param.value_or(1);
    IndianChart drawn = indianChart(vedicPoints(chart), division);
    drawn.title = QString("D%1 %2").arg(division).arg(vargaName(division));
    IndianChartLook look;
    // --style overrides the settings' style, and 1 means South.
    look.style = o.style.value_or(t.indianChartStyle) == 1 ? IndianStyle::South : IndianStyle::North;
    look.glyphs = !t.grahaNames;
    look.names = session.language.text("VedGrahaAbrev").split(',');
    const RenderResult result = renderIndianChart(request, drawn, look, o.png, o.svg, o.pdf);
    const std::string& file = !o.svg.empty() ? o.svg : o.png.empty() ? o.pdf : o.png;
    checkDrawn(result, session, o.scheme, file, writeError);
    out << file << "\n";
    return 0;
  }
  BodyValues bearings{};
  // Bearings are computed only for the map, from the local-space directions that technique() left
  // in the session.
  if (o.map)
    for (int b = 1; b < kBodySlots; ++b) bearings[static_cast<std::size_t>(b)] = compassBearing(session.localSpace.direction[static_cast<std::size_t>(b)]);
  // The first option set decides: dial, then map, then panels, then SVG, then PDF when no PNG is
  // given, and PNG otherwise.
  RenderResult result = o.dial          ? renderDialPng(request, chart, o.png)
                        : o.map         ? renderLocalSpaceMapPng(request, session.workspace.natal(), bearings, o.png)
                        : o.panels      ? renderPanelsPng(request, chart, o.png)
                        : !o.svg.empty() ? renderSvg(request, chart, o.svg)
                        : o.png.empty() ? renderPdf(request, chart, o.pdf)
                                        : renderPng(request, chart, o.png);
  // The file reported follows the same order as the PNG, SVG or PDF choice.
  const std::string& file = !o.svg.empty() ? o.svg : o.png.empty() ? o.pdf : o.png;
  checkDrawn(result, session, o.scheme, file, writeError);
  out << file << "\n";
  return 0;
}

// The page code of `print`: the technique's own page, or with --page the comparison of a
// synastry (33) or the return progression of a solar return (21).
int printCode(const Options& o) {
  // Without --page, or with --page equal to the technique, the technique's own page is used, and
  // it is refused if it has none.
  if (!o.page || *o.page == o.technique) {
    if (!hasPageBody(o.technique))
      throw BadInput{"invalid technique: " + std::to_string(o.technique) + " (its printed page is not available yet)"};
    return o.technique;
  }
  if (*o.page == kComparisonTechnique && o.technique == kSynastryTechnique) return *o.page;
  // Page 21 goes only with a return of the Sun, the default body.
  if (*o.page == 21 && o.technique == kReturnTechnique && o.param.value_or(kSun) == kSun) return *o.page;
  throw BadInput{"invalid page: " + std::to_string(*o.page) +
                 " (33 goes with synastry, 21 with a solar return, or the technique's own code)"};
}

int runPrint(const std::string& home, const std::vector<std::string>& args, std::ostream& out) {
  const Options o = parseOptions(args, Command::Print);
  if (isTimelinePicture(o.technique)) return runTimelinePicture(home, o, true, out);
  return printTechnique(home, o, out);
}

// The printed page of the options' technique into their --pdf file.
int printTechnique(const std::string& home, const Options& o, std::ostream& out) {
  const int code = printCode(o);
  Session session(home, o.overrides, o.language);
  session.technique(o);
  Workspace& work = session.workspace;
  // The comparison page reads slot 2; every other page reads the technique's slot.
  work.setCurrentSlot(code == kComparisonTechnique ? 2 : techniqueSlot(o.technique));
  PrintJob job;
  // A negative code asks for the page in black and white.
  job.code = o.black ? -code : code;
  job.workspace = &work;
  const bool ownSlot = code == 30 || code == 100 || code == 101 || code == 103 || code == 104;
  // For these page codes the main chart is the current slot's; every other page draws slot 1.
  job.chartSlot = ownSlot ? work.currentSlot() : 1;
  // Returns and codes 31..33 also get the slot 2 chart as their second chart.
  job.secondSlot = code == kReturnTechnique || (code >= 31 && code <= 33) ? 2 : 0;
  job.displayMode = o.displayMode;
  // A copy, so turning colour off for --black affects neither the session's settings nor the
  // settings file.
  IniVelo settings = session.settings;
  if (o.black) settings.print.colour = false;  // black printing switches the colour off for the job
  job.settings = &settings;
  job.settingsFile = QString::fromStdString(session.paths.settingsFile());
  job.language = &session.language;
  job.imagesFolder = QString::fromStdString(session.paths[Folder::Images]);
  job.technique = session.chartSettings.technique();
  job.aspects = session.chartSettings.aspects();
  job.timeFormat = session.settings.display.timeFormat;
  PrintTables& t = job.tables;
  t.transits = &session.transits;
  t.lunations = &session.lunations;
  t.predictive = &session.predictive;
  t.primary = &session.primary;
  t.localSpace = &session.localSpace;
  t.sensitive = &session.sensitive;
  t.overlays = &session.overlays;
  t.stars = &session.stars;
  // Techniques that are not symbolic directions pass 53 as the key.
  t.symbolicKey = isSymbolicDirection(o.technique) ? o.technique : 53;
  t.facts = &session.facts;
  t.rectification = &session.search;
  t.arabicParts = &session.arabicParts;
  t.zodiacalParts = session.desktop.arabicPartSort == 1;
  t.development = &session.development;
  t.lunarAspects = &session.lunarAspects;
  t.timeLords = &session.timeLords;
  // Mars, unless --param chose another hair-care body.
  t.tablesTag = o.param.value_or(kMars);
  // The hair-care table's clocks when that table was made; otherwise the natal place's clocks.
  t.clock = session.lunarAspectClock ? *session.lunarAspectClock
                                     : placeClockOf(session.atlasIfAny(), session.workspace.natal().birth);
  RenderRequest request{session.program, session.settings, o.scheme, 0, code, session.paths.formLayoutFile()};
  QString writeError;
  request.writeError = &writeError;
  int sheets = 0;
  checkDrawn(printPdf(request, job, o.pdf, &sheets), session, o.scheme, o.pdf, writeError);
  out << o.pdf << "\n";
  return 0;
}

}  // namespace

bool commandDraws(const std::vector<std::string>& args) {
  // True when "render" or "print" appears anywhere among the arguments, not only as the command
  // word.
  for (const std::string& a : args)
    if (a == "render" || a == "print") return true;
  return false;
}

int runCommandLine(const std::vector<std::string>& input, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args;
  std::string home;
  // Set first, so the settings warnings of any command go to this error stream.
  warningStream = &err;
  try {
    for (std::size_t i = 0; i < input.size(); ++i) {
      // --home may appear anywhere on the line and is removed before the command word is read.
      if (input[i] == "--home") {
        if (i + 1 >= input.size()) throw BadInput{"missing value for --home"};
        home = input[++i];
      } else {
        args.push_back(input[i]);
      }
    }
    // No command, --help or -h prints the usage and exits successfully.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
      out << kUsage;
      return 0;
    }
    if (args[0] == "--version") {
      out << "velorin " << VELORIN_VERSION << "\n";
      return 0;
    }
    // The workstation takes a picture only into a file named.
    if (args[0] == "--screenshot" && args.size() == 2 && args[1].empty())
      throw BadInput{"invalid --screenshot: an empty file name"};
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "chart") return runChart(home, rest, out);
    if (args[0] == "render") return runRender(home, rest, out);
    if (args[0] == "print") return runPrint(home, rest, out);
    if (args[0] == "charts") return runCharts(home, rest, out, err);
    if (args[0] == "events") return runEvents(home, rest, out);
    if (args[0] == "atlas") return runAtlas(home, rest, out);
    throw BadInput{"unknown command: " + args[0]};
  } catch (const BadInput& bad) {
    // One line, whatever value the message quotes.
    err << messageLine(bad.message) << "\n";
    return 2;
  } catch (const Failure& failure) {
    // Failures are prefixed with the program's name; bad input is printed without it.
    err << "velorin: " << messageLine(failure.message) << "\n";
    return 1;
  }
}

}  // namespace velorin
