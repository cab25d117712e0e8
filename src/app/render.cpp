#include "app/render.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cstdlib>

#include "data/folders.h"
#include "drawing/colour_schemes.h"
#include "drawing/composer.h"
#include "drawing/glyphs.h"
#include "drawing/page.h"
#include "drawing/wheel.h"

namespace velorin {

namespace {

// The scheme of that name from the colour-scheme table, and the fonts; false when missing.
RenderResult prepare(const RenderRequest& r, tCoresZod& scheme) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return RenderResult::NoGui;
  if (!registerGlyphFonts(QString::fromStdString(r.programFolder + "_ARQ/")))
    return RenderResult::NoFonts;
  TaqZOD table;
  std::string folder = relocatedFolder(r.settings.paths.colourSchemes, r.programFolder + "_ZOD/");
  if (!table.AbreZOD(QString::fromStdString(folder))) return RenderResult::UnknownScheme;
  for (const auto& [code, name] : table.names())
    if (name.compare(QString::fromStdString(r.scheme), Qt::CaseInsensitive) == 0) {
      scheme = table.load(code);
      return RenderResult::Done;
    }
  return RenderResult::UnknownScheme;
}

bool writable(const std::string& file) {
  QFile f(QString::fromStdString(file));
  bool existed = f.exists();
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  f.close();
  if (!existed) f.remove();
  return true;
}

}  // namespace

void prepareGuiEnvironment() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

RenderResult renderPng(const RenderRequest& r, const ChartRecord& chart, const std::string& file) {
  tCoresZod scheme;
  if (RenderResult result = prepare(r, scheme); result != RenderResult::Done) return result;
  QImage image(r.size, r.size, QImage::Format_RGB32);
  image.fill(toQColor(scheme.screen.chartBackground));
  {
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Screen};
    drawNatalWheel(canvas, {0, 0, r.size - 1, r.size - 1}, chart, scheme.screen, wheelOptionsOf(r.settings));
  }
  return image.save(QString::fromStdString(file), "PNG") ? RenderResult::Done : RenderResult::WriteFailed;
}

RenderResult renderPdf(const RenderRequest& r, const ChartRecord& chart, const std::string& file) {
  tCoresZod scheme;
  if (RenderResult result = prepare(r, scheme); result != RenderResult::Done) return result;
  if (!writable(file)) return RenderResult::WriteFailed;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
  printer.setDocName(QString::fromStdString(chart.birth.name));
  printer.setCreator("Velorin");
  const PrintSettings& print = r.settings.print;
  tAreaImpressao page;
  if (!IniciaPagina(printer, print.frame, print.margin, false, 100, page)) return RenderResult::WriteFailed;
  QPainter painter;
  if (!painter.begin(&printer)) return RenderResult::WriteFailed;
  Canvas canvas{painter, Surface::Paper};
  // The wheel fills the page's width at the printed size, centred on the page.
  const int side = static_cast<int>(std::min(page.width, page.height) * std::clamp(print.wheelSizePercent, 10, 100) / 100.0);
  const int left = page.left + (page.width - side) / 2, top = page.top + (page.height - side) / 2;
  PaperDrawing d;
  d.techniqueCode = 1;
  d.pageKind = 1;  // a single chart page
  d.box = {left, top, left + side - 1, top + side - 1};
  d.central = &chart;
  d.paperSet = scheme.paper;
  d.options = wheelOptionsOf(r.settings);
  d.aspect = page.aspect;
  drawPaper(canvas, d);
  drawPageFrame(canvas, page);
  return painter.end() ? RenderResult::Done : RenderResult::WriteFailed;
}

}  // namespace velorin
