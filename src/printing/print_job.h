#pragma once
// The print job: everything Velorin prints is a page (a few techniques print several sheets)
// named by a print code — a technique code of the main window, or one of the page codes of the
// result tabs (3 harmonics, 4 midpoints, 10 stars, 11 Arabic parts, 21 return progression,
// 40 the astrological tables). The job lays out the page frame (a three-block header with the
// chart's data, a title band, the body and a footer), draws the body of the code and ends the
// job. A negative code prints the same page in black.
#include <optional>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"
#include "config/settings.h"
#include "drawing/colour_schemes.h"
#include "drawing/page.h"
#include "techniques/arabic_parts.h"
#include "techniques/conjunctions.h"
#include "techniques/local_space.h"
#include "techniques/lunar_aspect_tables.h"
#include "techniques/lunations.h"
#include "foundations/place_clock.h"
#include "techniques/midpoints_harmonics_stars.h"
#include "techniques/predictive_charts.h"
#include "techniques/primary_directions.h"
#include "techniques/rectification.h"
#include "techniques/sensitive_points.h"
#include "techniques/synastry.h"
#include "techniques/time_lords.h"
#include "techniques/transits.h"

class QPrinter;

namespace velorin {

class LanguageTable;

// The result tables a technique page lists, as its tab (or the command line) computed them.
// A page whose table is missing prints its frame, header and title band only.
struct PrintTables {
  const TransitTable* transits = nullptr;         // 72..74
  const LunationTable* lunations = nullptr;       // 66
  const PredictiveResults* predictive = nullptr;  // 21, 53..56, 61
  const PrimaryDirections* primary = nullptr;     // 60
  const LocalSpaceRecord* localSpace = nullptr;   // 119
  const SensitivePoints* sensitive = nullptr;     // 51
  const HouseOverlays* overlays = nullptr;        // 33
  const std::vector<FixedStar>* stars = nullptr;  // 10, in the order of the stars tab
  bool zodiacalOrder = false;                     // 10: the stars' order
  int symbolicKey = 53;                           // 53..56: the key of the arc shown
  const std::vector<Fact>* facts = nullptr;                  // 62, the natal chart's facts
  const RectificationSearch* rectification = nullptr;      // 62, the trial birth times
  const std::vector<ArabicPart>* arabicParts = nullptr;     // 11, in the order of their tab
  bool zodiacalParts = false;                                // 11: sorted by longitude
  const DevelopmentTable* development = nullptr;            // 104, the conjunction development
  const std::vector<LunarAspect>* lunarAspects = nullptr;   // 40, the tables dialog's table
  const TimeLordTables* timeLords = nullptr;                // 201..203
  int tablesTag = 5;        // 40: the natal body of the table, which names its kind
  // 40, 66: the clocks of the listed times (the table's chosen zone, or the chart's place, each
  // time in the zone in force then); none: the chart's own zone.
  std::optional<PlaceClock> clock{};
};

struct PrintJob {
  int code = 1;  // the print code; negative prints the page in black
  const Workspace* workspace = nullptr;
  int chartSlot = 1;    // the chart whose data fill the header
  int secondSlot = 0;   // 2 for returns (20) and the synastry family (31..33); 0 the chart itself
  int displayMode = 0;  // the main window's: 1 and 2 print returns and synastry as bi-wheels
  const IniVelo* settings = nullptr;  // in memory: header texts, "LgPlan", "Colorido"
  // V0.INI: "Moldura", "Margem", "TamMapaPorcento" and "Colorido" are read again from it.
  QString settingsFile;
  const tCoresZod* scheme = nullptr;
  const LanguageTable* language = nullptr;  // technique titles
  QString imagesFolder;                     // the footer logos "LOGOAZ.BMP", "LOGOPR.BMP"
  TechniqueSettings technique;              // "PondElem", the house systems
  AspectSettings aspects;                   // the midpoints of every focus point (code 4)
  std::int32_t calcFlags = 0;
  int timeFormat = 1;
  PrintTables tables;
};

// The page frame of one job: the drawing area and the regions of the header and title band.
struct PageFrame {
  tAreaImpressao area;
  bool landscape = false;
  Box headerLeft, headerMiddle, headerRight, titleBand;
  Box footer;  // set by the page body; empty: no footer
  std::array<int, 3> lines{};  // the tops of the header's three lines
  bool colourBody = true;      // the colour decision of the page body
  bool colourFrame = true;     // the in-memory "Colorido": title band and footer
  int code = 1;                // the print code, made positive
  int headerLeftEnd = 0;       // where the texts of the header's left block end on the right
};
// The frame's regions of a drawing area; `headerLines` 2 or 3.
PageFrame pageFrame(const tAreaImpressao& area, bool landscape, int headerLines);
// The tops of the header's lines: the header's height cut into `n` lines.
std::array<int, 3> headerLines(const PageFrame& frame, int n);

// What one page body draws with.
struct PageContext {
  Canvas& canvas;
  PageFrame& frame;
  const PrintJob& job;
  // Ends the sheet (its page frame) and starts the next with the header, the title band and the
  // footer; the body goes on below the band. False when the printer refused a new sheet.
  std::function<bool()> newSheet;
};

// The job title the spooler shows: "Velorin- " + the technique title + "[" + the name + "]".
QString printJobTitle(const PrintJob& job);
// The title of the title band.
QString pageTitle(const PrintJob& job);

// Prints the page of the job on the printer (a PDF printer needs no device). Returns the number
// of sheets printed, 0 when printing did not start.
int printPage(QPrinter& printer, const PrintJob& job);

// Copies what the user chose for printing (the printer or the PDF file, the page layout, colour,
// copies, sides and resolution) onto another printer that is not printing. A printer whose job
// failed to start stays active and refuses every later change, so each job prints on a printer
// of its own set up from the choice kept between jobs.
void copyPrinterSetup(const QPrinter& from, QPrinter& to);

}  // namespace velorin
