#include "app/command_line.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <optional>

#include "app/chart_report.h"
#include "app/render.h"
#include "chart/chart_record.h"
#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "config/ini_chart_settings.h"
#include "config/settings.h"
#include "data/chart_database.h"
#include "data/chart_import.h"
#include "data/folders.h"
#include "data/language.h"
#include "data/startup.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {

namespace {

constexpr const char* kUsage =
    "usage: velorin [--home DIR] [--screenshot FILE]\n"
    "       velorin [--home DIR] [--version | --help]\n"
    "       velorin [--home DIR] chart [birth] [technique] [--set \"Section:Key=Value\"]... [--json]\n"
    "       velorin [--home DIR] render [birth] [technique] [--set ...]... [--scheme NAME]\n"
    "               [--size N] [--technique CODE] [--language 0..6] (--png FILE | --pdf FILE)\n"
    "       velorin [--home DIR] render [birth] [technique] [--set ...]... [--scheme NAME]\n"
    "               [--size N] [--language 0..6] --panels --png FILE\n"
    "       velorin [--home DIR] chart --stored NAME [technique] [--set ...]... [--json]\n"
    "       velorin [--home DIR] charts list [--group NAME] [--json]\n"
    "       velorin [--home DIR] charts import --format FORMAT FOLDER [--lowercase]\n"
    "birth:     --name T --place T --date [+|-]dd.mm.yyyy --time hh:mm:ss --zone \"03.00 W\"\n"
    "           --lat \"23.33.00 S\" --lon \"046.38.00 W\" [--julian] [--dst]\n"
    "           (fields not given come from the default chart of the settings, or from the\n"
    "           stored chart NAME of the chart database)\n"
    "technique: --house-system 0..15 --zodiac 0..12 --mean-node --topocentric --helio --true-pos\n"
    "render:    --technique CODE  the technique's picture (1 natal chart; others as they come)\n"
    "           --panels          the wheel with the coordinates grid, aspect grid and houses table\n"
    "           --size N          pixels of the wheel (default 800; with --panels the form layout's)\n"
    "           --language N      texts in language N (0 pt-BR, 1 en, 2 fr, 3 es, 4 pt-PT, 5 it,\n"
    "                             6 de) instead of the settings' \"Idioma\"\n"
    "formats:   A, B, C, D, tarvo4, tarvo5, tarvo6, melkar (--lowercase: format A only)\n";

// A refusal of the command line: one line naming the field, exit code 2.
struct BadInput {
  std::string message;
};
// Anything else that stops a command: exit code 1.
struct Failure {
  std::string message;
};

struct Options {
  std::map<std::string, std::string> birth;  // option -> text
  bool julian = false;
  bool daylightSaving = false;
  std::vector<std::string> overrides;  // "Section:Key=Value", technique options included
  bool json = false;
  std::string scheme = "Mandala";
  std::optional<int> size;  // --size; 800 when not given, the form layout's with --panels
  int technique = 1;
  bool panels = false;
  std::optional<int> language;
  std::string png, pdf;
  std::optional<std::string> stored;  // the name of a chart of the chart database
};

const char* const kBirthOptions[] = {"--name", "--place", "--date", "--time",
                                     "--zone", "--lat",   "--lon"};

bool isBirthOption(const std::string& a) {
  for (const char* o : kBirthOptions)
    if (a == o) return true;
  return false;
}

int parseNumber(const std::string& text, int lo, int hi, const std::string& field) {
  std::string t = trim(text);
  bool digits = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
  std::int64_t v = digits ? parseInt(t) : -1;
  if (!digits || v < lo || v > hi) throw BadInput{"invalid " + field + ": " + text};
  return static_cast<int>(v);
}

// A technique code that render can draw; one whose chart is not built yet is refused.
int parseTechnique(const std::string& text) {
  std::string t = trim(text);
  bool digits = !t.empty() && t.size() <= 4 && t.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) throw BadInput{"invalid technique: " + text};
  int code = static_cast<int>(parseInt(t));
  if (!renderableTechnique(code)) throw BadInput{"invalid technique: " + text + " (not available yet)"};
  return code;
}

Options parseOptions(const std::vector<std::string>& args, bool render) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw BadInput{"missing value for " + a};
      return args[++i];
    };
    auto technique = [&](const char* key, const std::string& v) {
      o.overrides.push_back(std::string("Técnica:") + key + "=" + v);
    };
    if (isBirthOption(a)) o.birth[a] = value();
    else if (a == "--julian") o.julian = true;
    else if (a == "--dst") o.daylightSaving = true;
    else if (a == "--set") o.overrides.push_back(value());
    else if (a == "--house-system") technique("SCMapa", std::to_string(parseNumber(value(), 0, 15, "house system")));
    else if (a == "--zodiac") technique("ZodOc", std::to_string(parseNumber(value(), 0, 12, "zodiac")));
    else if (a == "--mean-node") technique("No", "1");
    else if (a == "--topocentric") technique("Topocentrico", "1");
    else if (a == "--helio") technique("Helio", "1");
    else if (a == "--true-pos") technique("TruePos", "1");
    else if (a == "--json" && !render) o.json = true;
    else if (a == "--stored" && !render) o.stored = value();
    else if (a == "--scheme" && render) o.scheme = value();
    else if (a == "--size" && render) o.size = parseNumber(value(), 100, 8000, "size");
    else if (a == "--technique" && render) o.technique = parseTechnique(value());
    else if (a == "--panels" && render) o.panels = true;
    else if (a == "--language" && render) o.language = parseNumber(value(), 0, 6, "language");
    else if (a == "--png" && render) o.png = value();
    else if (a == "--pdf" && render) o.pdf = value();
    else throw BadInput{"unknown option: " + a};
  }
  if (render && o.png.empty() == o.pdf.empty()) throw BadInput{"render needs one of --png FILE or --pdf FILE"};
  if (o.panels && o.png.empty()) throw BadInput{"render --panels needs --png FILE"};
  return o;
}

// The birth entry: the options over the default chart of the settings.
BirthEntry entryOf(const Options& o, const BirthData& fallback) {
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

// The program folder with its settings, as the workstation uses them, for one command: the
// settings start-up without the window checks, and the language table when the program folder
// has one.
struct Session {
  std::string program;
  IniVelo settings;
  DesktopSettings desktop;
  ProgramPaths paths;
  IniChartSettings chartSettings;
  Workspace workspace;
  LanguageTable language;
  LanguageDomainTexts texts{language};

  // `languageCode` replaces the settings' "Idioma" for this command.
  Session(const std::string& home, const std::vector<std::string>& overrides,
          std::optional<int> languageCode = std::nullopt)
      : program(programFolder(home)), paths(load(program, settings, desktop)),
        chartSettings(paths.settingsFile()) {
    for (const std::string& text : overrides) {
      auto o = parseSettingOverride(text);
      if (!o || !isChartSettingKey(o->section, o->key) || !chartSettings.addOverride(text))
        throw BadInput{"invalid setting: " + text};
    }
    if (language.open(QString::fromStdString(paths[Folder::Language]))) {
      language.initialise(languageCode.value_or(desktop.language));
      setDomainTexts(&texts);
    }
  }
  ~Session() {
    closeEphemeris();
    if (&domainTexts() == &texts) setDomainTexts(nullptr);
  }

  static ProgramPaths load(const std::string& program, IniVelo& settings,
                           DesktopSettings& desktop) {
    ProgramPaths paths;
    std::string error;
    if (!loadSettings(program, paths, settings, desktop, &error)) throw Failure{error};
    return paths;
  }

  // The chart database of the program folder; a program folder without one gets it empty.
  TaqMPP& charts() {
    if (!charts_) {
      const QString folder = QString::fromStdString(paths[Folder::Charts]);
      QString error;
      if (!TaqMPP::createFiles(folder, &error)) throw Failure{error.toStdString()};
      charts_ = std::make_unique<TaqMPP>();
      if (!charts_->open(folder)) throw Failure{charts_->lastError().toStdString()};
    }
    return *charts_;
  }

  // The natal chart of the options in slot 1: the default chart or the stored chart named,
  // with the birth options over it.
  const ChartRecord& natal(const Options& o) {
    ChartPipeline pipeline(workspace, chartSettings);
    BirthData base = settings.defaultChart;
    if (o.stored) {
      const int id = charts().findByName(QString::fromStdString(*o.stored));
      if (id == 0) throw BadInput{"no stored chart named: " + *o.stored};
      base = birthDataOf(*charts().chart(id));
    }
    BirthEntry entry = entryOf(o, base);
    EntryRefusal refusal = pipeline.computeNatal(entry);
    if (refusal != EntryRefusal::None) throw BadInput{refusalMessage(refusal, entry)};
    if (o.stored && !o.birth.count("--date") && !o.birth.count("--time"))
      workspace.natal().birth.chartId = base.chartId;
    return workspace.natal();
  }

 private:
  std::unique_ptr<TaqMPP> charts_;
};

// One row of "Mapas.DB" as JSON, with the name of its group as "Grupo".
QJsonObject chartObject(const StoredChart& c, const QString& group) {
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

int runChartsList(const std::string& home, const std::vector<std::string>& args,
                  std::ostream& out) {
  std::optional<std::string> groupName;
  bool json = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--json") json = true;
    else if (args[i] == "--group" && i + 1 < args.size()) groupName = args[++i];
    else if (args[i] == "--group") throw BadInput{"missing value for --group"};
    else throw BadInput{"unknown option: " + args[i]};
  }
  Session session(home, {});
  TaqMPP& db = session.charts();
  int groupId = 0;
  if (groupName) {
    const QString wanted = QString::fromStdString(*groupName).trimmed();
    const QStringList& names = db.groupNames();
    for (qsizetype i = 0; i < names.size() && groupId == 0; ++i)
      if (names[i] == wanted) groupId = db.groupCodes()[static_cast<std::size_t>(i)];
    if (groupId == 0) throw BadInput{"unknown group: " + *groupName};
  }
  const std::vector<StoredChart> rows = db.charts(groupId);
  if (json) {
    QJsonArray array;
    for (const StoredChart& c : rows) array.append(chartObject(c, db.groupName(c.groupId)));
    out << QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString() << "\n";
    return 0;
  }
  out << "Nome\tData\tHora\tFuso\tLatitude\tLongitude\tLocal\tGrupo\n";
  for (const StoredChart& c : rows) {
    const BirthData b = birthDataOf(c);
    out << c.name.toStdString() << '\t' << b.dateText << '\t' << b.timeText << '\t'
        << c.zone.toStdString() << '\t' << b.latitudeText << '\t' << b.longitudeText << '\t'
        << c.place.toStdString() << '\t' << db.groupName(c.groupId).toStdString() << '\n';
  }
  return 0;
}

int runChartsImport(const std::string& home, const std::vector<std::string>& args,
                    std::ostream& out) {
  std::optional<ImportFormat> format;
  std::string folder;
  bool lowercase = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--format") {
      if (i + 1 >= args.size()) throw BadInput{"missing value for --format"};
      format = importFormatNamed(args[++i]);
      if (!format) throw BadInput{"unknown format: " + args[i]};
    } else if (a == "--lowercase") {
      lowercase = true;
    } else if (a.rfind("--", 0) == 0 || !folder.empty()) {
      throw BadInput{"unknown option: " + a};
    } else {
      folder = a;
    }
  }
  if (!format) throw BadInput{"missing --format"};
  if (folder.empty()) throw BadInput{"missing folder"};
  if (lowercase && *format != ImportFormat::LegacyA)
    throw BadInput{"--lowercase applies to format A only"};
  const QString source = QString::fromStdString(folder);
  if (!QFileInfo(source).isDir()) throw BadInput{"no such folder: " + folder};
  if (!importSourceReady(*format, source))
    throw BadInput{"no files of format " + std::string(importFormatName(*format)) + " in " +
                   folder};
  Session session(home, {});
  TaqMPP& db = session.charts();
  if (!canImportFrom(*format, source, db))
    throw BadInput{"the source folder is the program's own chart folder: " + folder};
  const ImportReport r = importCharts(db, *format, source, lowercase);
  out << r.files << " files converted\n" << r.charts << " charts converted\n";
  if (r.skipped > 0) out << r.skipped << " records skipped\n";
  if (r.unreadable > 0) out << r.unreadable << " files unreadable\n";
  if (r.failed > 0)
    throw Failure{std::to_string(r.failed) + " charts could not be stored: " +
                  db.lastError().toStdString()};
  return 0;
}

int runCharts(const std::string& home, const std::vector<std::string>& args, std::ostream& out) {
  if (args.empty()) throw BadInput{"charts needs list or import"};
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "list") return runChartsList(home, rest, out);
  if (args[0] == "import") return runChartsImport(home, rest, out);
  throw BadInput{"unknown charts command: " + args[0]};
}

int runChart(const std::string& home, const std::vector<std::string>& args, std::ostream& out) {
  Options o = parseOptions(args, false);
  Session session(home, o.overrides);
  const ChartRecord& chart = session.natal(o);
  out << (o.json ? chartJson(chart) : chartTable(chart));
  return 0;
}

int runRender(const std::string& home, const std::vector<std::string>& args, std::ostream& out) {
  Options o = parseOptions(args, true);
  Session session(home, o.overrides, o.language);
  const ChartRecord& chart = session.natal(o);
  RenderRequest request{session.program, session.settings, o.scheme,
                        o.size.value_or(o.panels ? 0 : 800), o.technique,
                        session.paths.formLayoutFile(), session.chartSettings.technique().helio};
  RenderResult result = o.panels        ? renderPanelsPng(request, chart, o.png)
                        : o.png.empty() ? renderPdf(request, chart, o.pdf)
                                        : renderPng(request, chart, o.png);
  if (result == RenderResult::UnknownScheme) throw BadInput{"unknown scheme: " + o.scheme};
  if (result == RenderResult::NoFonts)
    throw Failure{"glyph fonts missing in " + session.program + "_ARQ/"};
  if (result == RenderResult::NoGui) throw Failure{"drawing needs a graphical application"};
  if (result == RenderResult::WriteFailed)
    throw Failure{"cannot write " + (o.png.empty() ? o.pdf : o.png)};
  out << (o.png.empty() ? o.pdf : o.png) << "\n";
  return 0;
}

}  // namespace

bool commandDraws(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "render") return true;
  return false;
}

int runCommandLine(const std::vector<std::string>& input, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args;
  std::string home;
  try {
    for (std::size_t i = 0; i < input.size(); ++i) {
      if (input[i] == "--home") {
        if (i + 1 >= input.size()) throw BadInput{"missing value for --home"};
        home = input[++i];
      } else {
        args.push_back(input[i]);
      }
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
      out << kUsage;
      return 0;
    }
    if (args[0] == "--version") {
      out << "velorin " << VELORIN_VERSION << "\n";
      return 0;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "chart") return runChart(home, rest, out);
    if (args[0] == "render") return runRender(home, rest, out);
    if (args[0] == "charts") return runCharts(home, rest, out);
    throw BadInput{"unknown command: " + args[0]};
  } catch (const BadInput& bad) {
    err << bad.message << "\n";
    return 2;
  } catch (const Failure& failure) {
    err << "velorin: " << failure.message << "\n";
    return 1;
  }
}

}  // namespace velorin
