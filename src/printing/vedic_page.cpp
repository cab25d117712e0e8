/*
 * Draws the Jyotish page from the chart in slot 1: the D1 and D9 Indian charts side by side, then
 * a title band and four lines for the Vimshottari dasha, then the ashtakavarga table. Each
 * section's top is measured from the bottom of the one before, so the order of drawing fixes the
 * layout. Nothing is drawn when slot 1 holds no chart.
 */
#include "printing/vedic_page.h"

#include <ctime>

#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "drawing/indian_chart.h"
#include "drawing/page.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"
#include "printing/print_job.h"
#include "printing/print_text.h"
#include "techniques/ashtakavarga.h"
#include "techniques/vargas.h"
#include "techniques/vimshottari.h"

namespace velorin {

namespace {

// Formats the Julian day in the chart's zone and strips a leading '+' sign when the formatted text
// starts with one.
QString dateText(const std::string& zone, double jd) {
  const QString d = qtext(formatMoment("+d.M.a", zone, jd));
  return d.startsWith('+') ? d.mid(1) : d;
}


}  // namespace

void printVedicPage(PageContext& p) {
  Canvas& c = p.canvas;
  const tAreaImpressao& a = p.frame.area;
  const Workspace& w = *p.job.workspace;
  const ChartRecord& chart = w.slot(1);
  // A chart time of zero marks an empty slot, and the page body is then left blank.
  if (chart.jdUT == 0) return;
  const TechniqueSettings& settings = p.job.technique;
  const VedicPoints points = vedicPoints(chart);
  const bool coloured = p.frame.colourBody;

  // D1 and D9 side by side under the title band, each a square of half the width.
  const int top = YPagina(a, p.frame.titleBand.y2, 60);
  const int half = (a.rightEdge - a.left) / 2;
  // The side is the smaller of the half width less a margin and half the height left below the
  // top, so both squares fit on a wide or a tall sheet.
  const int side = std::min(half - XPagina(a, 0, 100), (a.bottomEdge - top) / 2);
  IndianChartLook look;
  // Style 1 is the South Indian look; any other value gives the North Indian one.
  look.style = settings.indianChartStyle == 1 ? IndianStyle::South : IndianStyle::North;
  look.glyphs = !settings.grahaNames;
  look.names = textOf("VedGrahaAbrev").split(',');
  if (!coloured) look.mark = look.lines = Qt::black;
  for (int k = 0; k < 2; ++k) {
    const int division = k == 0 ? 1 : 9;
    IndianChart drawn = indianChart(points, division);
    drawn.title = QString("D%1 %2").arg(division).arg(vargaName(division));
    // Centres each square in its own half: k 0 on the left, k 1 on the right.
    const int left = a.left + k * half + (half - side) / 2;
    drawIndianChart(c.painter, QRectF(left, top, side, side), drawn, look);
  }

  // The dasha: the balance at birth and the three periods in force at the prediction date.
  const double slot2 = w.slot(2).jdUT;
  // Without a time in slot 2 the prediction date is now: Unix seconds over 86400 added to
  // 2440587.5, the Julian day of the Unix epoch, so one day after the epoch gives 2440588.5.
  const double at = slot2 != 0 ? slot2 : 2440587.5 + static_cast<double>(std::time(nullptr)) / 86400;
  // Vedic point 2 is the Moon, so the dasha periods run from the Moon's natal longitude.
  const Vimshottari v = vimshottari(points.longitude[2], chart.jdUT, dashaYearDays(settings.dashaYear));
  const auto now = dashasAt(v, at);
  const std::string zone = chart.birth.zoneText;
  int y = YPagina(a, top + side, 80);
  const Box band{a.left, y, a.rightEdge, YPagina(a, y, 180)};
  printTitleBand(p, band, textOf("Dasha") + " Vimshottari  -  " + dateText(zone, at), coloured, true);
  FonteImpressora(c, a, "DejaVu Sans", 36, 0);
  // The line spacing is 1.3 times the height of "Mg".
  const int line = textExtent(c, "Mg").height() * 13 / 10;
  y = band.y2 + line / 3;
  TextoNoPonto(c, a.left + XPagina(a, 0, 60), y,
               textOf("VedSaldoDasha").arg(QString::fromStdString(dashaLordName(v.balance.lord))).arg(v.balance.years, 0, 'f', 2).arg(v.yearDays, 0, 'g', 7));
  const char* levels[] = {"Mahadasha", "Antardasha", "Pratyantardasha"};
  for (int level = 0; level < 3; ++level) {
    y += line;
    const DashaPeriod& d = now[static_cast<std::size_t>(level)];
    // A level with no period keeps its row blank, because y has already moved down one line.
    if (d.level == 0) continue;
    TextoNoPonto(c, a.left + XPagina(a, 0, 60), y, levels[level]);
    TextoNoPonto(c, a.left + XPagina(a, 0, 2000), y, QString::fromStdString(dashaLordName(d.lord)));
    TextoNoPonto(c, a.left + XPagina(a, 0, 3600), y, dateText(zone, d.start) + "  -  " + dateText(zone, d.end));
  }

  // The ashtakavarga: the seven planets' bindus by sign, each row's total, the sarva row.
  const Ashtakavarga av = ashtakavarga(points);
  y = YPagina(a, y + line, 60);
  PrintTable t;
  t.box = {a.left, y, a.rightEdge, a.bottomEdge};
  t.headers.push_back(textCell("Ashtakavarga"));
  t.widths.push_back(1600);
  for (int s = 1; s <= 12; ++s) {
    t.headers.push_back(glyphCell(signGlyph(s), 0));
    t.widths.push_back(600);
  }
  t.headers.push_back(textCell(textOf("VedTotal")));
  t.widths.push_back(800);
  // Passes 0..6 are the seven planets, and the extra pass q == 7 adds the sarva row, for eight
  // rows in all.
  for (int q = 0; q <= kAshtakaPlanets; ++q) {
    const bool sarva = q == kAshtakaPlanets;
    const auto& values = sarva ? av.sarva : av.bindus[static_cast<std::size_t>(q)];
    PrintRow row;
    if (sarva) {
      row.push_back(textCell("SAV"));
    } else {
      const int body = kVedicBodies[static_cast<std::size_t>(q + 1)];
      row.push_back(glyphCell(bodyGlyph(body), coloured ? CorCorpo(body, Surface::Paper) : 0));
    }
    int total = 0;
    for (int value : values) {
      row.push_back(textCell(QString::number(value)));
      total += value;
    }
    row.push_back(textCell(QString::number(total)));
    t.rows.push_back(row);
  }
  t.rowCount = static_cast<int>(t.rows.size());
  // Rows of a readable height, not stretched over the rest of the sheet.
  t.box.y2 = std::min(a.bottomEdge, YPagina(a, y, 180 + 9 * 230));
  printTable(p, t);
}

}  // namespace velorin
