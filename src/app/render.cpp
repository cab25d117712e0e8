#include "app/render.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>

#include "data/folders.h"
#include "drawing/colour_schemes.h"
#include "drawing/glyphs.h"
#include "drawing/wheel.h"

namespace velorin {

namespace {

WheelOptions wheelOptions(const IniVelo& s) {
  WheelOptions o;
  o.shown = s.display.shownBodies;
  o.plutoAlternative = s.display.plutoGlyph == 1;
  o.aspectsToAngles = s.display.aspectsToAngles;
  o.coloured = s.print.colour;
  o.labelParts = s.print.bodyLabels;
  o.degreeScale = s.print.degreeScale != 0;
  return o;
}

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
    drawNatalWheel(canvas, {0, 0, r.size - 1, r.size - 1}, chart, scheme.screen, wheelOptions(r.settings));
  }
  return image.save(QString::fromStdString(file), "PNG") ? RenderResult::Done : RenderResult::WriteFailed;
}

RenderResult renderPdf(const RenderRequest& r, const ChartRecord& chart, const std::string& file) {
  tCoresZod scheme;
  if (RenderResult result = prepare(r, scheme); result != RenderResult::Done) return result;
  if (!writable(file)) return RenderResult::WriteFailed;
  QPdfWriter pdf(QString::fromStdString(file));
  pdf.setResolution(300);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                                QPageLayout::Millimeter));
  pdf.setTitle(QString::fromStdString(chart.birth.name));
  pdf.setCreator("Velorin");
  QPainter painter;
  if (!painter.begin(&pdf)) return RenderResult::WriteFailed;
  const int width = pdf.width(), height = pdf.height();
  const int side = std::min(width, height);
  const int top = (height - side) / 2;
  Canvas canvas{painter, Surface::Paper};
  ColourSet set = r.settings.print.colour && scheme.paper.colourCount != 0 ? scheme.paper : monochromeSet();
  drawNatalWheel(canvas, {0, top, side - 1, top + side - 1}, chart, set, wheelOptions(r.settings));
  return painter.end() ? RenderResult::Done : RenderResult::WriteFailed;
}

}  // namespace velorin
