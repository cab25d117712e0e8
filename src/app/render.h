#pragma once
// Draws a chart's wheel into a PNG or SVG picture or a PDF page, headless, for `velorin render`.
#include <QRect>
#include <QString>
#include <QSize>
#include <array>
#include <string>

#include "chart/chart_record.h"
#include "config/settings.h"
#include "drawing/indian_chart.h"
#include "printing/print_job.h"
#include "drawing/timeline_view.h"
#include "techniques/transits.h"

namespace velorin {

struct RenderRequest {
  std::string programFolder;  // holds _ARQ (glyph fonts) and _ZOD (colour schemes)
  const IniVelo& settings;
  std::string scheme;         // colour scheme name
  int size = 800;             // pixels of the PNG's side; 0: the wheel side of the form layout
  int techniqueCode = 1;
  std::string layoutFile;     // the form layout file (wheel sides, element bars); may be missing
  bool heliocentric = false;  // the chart was computed heliocentric: the Earth in the Sun's row
  // A technique's second chart (the daily transits around the natal chart) and the transit
  // table whose ranges the fast and slow transit wheels draw.
  const ChartRecord* outer = nullptr;
  const TransitTable* transits = nullptr;
  // Where the reason of a WriteFailed goes ("cannot write F: No space left on device").
  QString* writeError = nullptr;
};

enum class RenderResult { Done, UnknownScheme, NoFonts, NoMap, WriteFailed, NoGui };

// The wheel of a technique through the display composer's screen entry, as a square PNG.
RenderResult renderPng(const RenderRequest& request, const ChartRecord& chart,
                       const std::string& file);
// The same wheel as an SVG picture `size` pixels square, its glyph fonts embedded.
RenderResult renderSvg(const RenderRequest& request, const ChartRecord& chart, const std::string& file);
// The local-space map of the natal chart: the world with each body's line from the birth place,
// `size` pixels wide (half as high); `bearings` by body index, North 0°, East 90°.
RenderResult renderLocalSpaceMapPng(const RenderRequest& request, const ChartRecord& natal,
                                    const BodyValues& bearings, const std::string& file);
// The dial strip (30°, as the form layout places it) and the framing list of a chart.
RenderResult renderDialPng(const RenderRequest& request, const ChartRecord& chart, const std::string& file);
// The chart on an A4 page through the composer's paper entry.
RenderResult renderPdf(const RenderRequest& request, const ChartRecord& chart,
                       const std::string& file);

// A varga drawn as a North or South Indian chart into one of a PNG or SVG picture `size` pixels
// square or an A4 PDF page (the other two file names empty).
RenderResult renderIndianChart(const RenderRequest& request, const IndianChart& chart, const IndianChartLook& look,
                               const std::string& png, const std::string& svg, const std::string& pdf);

// The printed page of a print job on A4 PDF pages through QPrinter, the scheme of the request
// and the glyph fonts of its program folder; `sheets` receives the number of pages.
RenderResult printPdf(const RenderRequest& request, PrintJob job, const std::string& file, int* sheets = nullptr);

// The panels picture: the wheel on the left with the houses table under it, and beside it the
// coordinates grid and the zodiacal aspect grid, all of one row height.
struct PanelsLayout {
  QRect wheel, houses, coordinates, aspects;
  int rowHeight = 0;
  std::array<int, 3> coordinateColumns{};
  QSize size;
};
PanelsLayout panelsLayout(int wheelSide);
RenderResult renderPanelsPng(const RenderRequest& request, const ChartRecord& chart,
                             const std::string& file);

// The timeline (periods given) or the graphic ephemeris (ephemeris given) as a picture: a PNG
// or SVG of `width` x `height` pixels (the timeline's rows shrunk to fit), or an A4 landscape PDF
// with the page frame, the timeline continued over as many sheets as its rows need (`sheets`).
enum class PictureFormat { Png, Svg, Pdf };
RenderResult renderTimeline(const RenderRequest& request, const TimelinePicture& picture, PictureFormat format,
                            const std::string& file, int* sheets = nullptr);
// Drawing needs a QGuiApplication, which main() makes. Pictures and pages need no screen: they
// are drawn offscreen unless QT_QPA_PLATFORM names a platform. The windows run offscreen only
// when there is no display to show them on.
enum class GuiUse { Pictures, Windows };
void prepareGuiEnvironment(GuiUse use);

}  // namespace velorin
