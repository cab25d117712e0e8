#pragma once
// Draws a chart's wheel into a PNG picture or a PDF page, headless, for `velorin render`.
#include <string>

#include "chart/chart_record.h"
#include "config/settings.h"

namespace velorin {

struct RenderRequest {
  std::string programFolder;  // holds _ARQ (glyph fonts) and _ZOD (colour schemes)
  const IniVelo& settings;
  std::string scheme;         // colour scheme name
  int size = 800;             // pixels of the PNG's side
};

enum class RenderResult { Done, UnknownScheme, NoFonts, WriteFailed, NoGui };

RenderResult renderPng(const RenderRequest& request, const ChartRecord& chart,
                       const std::string& file);
RenderResult renderPdf(const RenderRequest& request, const ChartRecord& chart,
                       const std::string& file);

// Drawing needs a QGuiApplication, which main() makes; without a display it runs offscreen.
void prepareGuiEnvironment();

}  // namespace velorin
