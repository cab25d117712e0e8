/*
 * Turns settings and technique codes into the choices of a wheel drawing (display mode, wheel
 * type, image name, size key and side, element-bar placement, caption, legend keys) and draws the
 * wheel on screen or on a page. drawScreen and drawPaper each take an ordered layer list from
 * screenLayers or paperLayers. Before drawing, they reserve the symbol boxes of the central chart
 * (slot 1) and of any outer chart (slot 2) in the canvas's keepClear list. They then walk the
 * layers in order, so a later layer paints over an earlier one. cornerFit and wheelReach shrink
 * the blocks set in the wheel box's corners until they stay off the wheel's outermost circle.
 */
#include "drawing/composer.h"

#include <algorithm>
#include <cmath>

#include "config/form_layout.h"
#include "drawing/glyphs.h"
#include "drawing/transit_rings.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"

namespace velorin {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
// Wheel types 2 to 5 are the ones that get the outer ring, the outer chart's layers and a legend
// in screenLayers and drawScreen.
bool isBiWheel(int type) { return type >= 2 && type <= 5; }
}  // namespace

// Copies display and print settings. The alternative Pluto glyph is used only when the setting is
// exactly 1, and any nonzero degree-scale setting turns the scale on.
WheelOptions wheelOptionsOf(const IniVelo& s) {
  WheelOptions o;
  o.shown = s.display.shownBodies;
  o.plutoAlternative = s.display.plutoGlyph == 1;
  o.aspectsToAngles = s.display.aspectsToAngles;
  o.coloured = s.print.colour;
  o.labelParts = s.print.bodyLabels;
  o.degreeScale = s.print.degreeScale != 0;
  return o;
}

// Any value without a case of its own, IMMapaG included, yields "IMMapaG".
const char* wheelImageName(WheelImage image) {
  switch (image) {
    case WheelImage::IMMapa: return "IMMapa";
    case WheelImage::IMComparacao: return "IMComparacao";
    case WheelImage::IMPrim: return "IMPrim";
    case WheelImage::IMSecundarias: return "IMSecundarias";
    case WheelImage::IMRetif: return "IMRetif";
    case WheelImage::IMLocalSpace: return "IMLocalSpace";
    default: return "IMMapaG";
  }
}

// Codes 33, 66/72 and 73/74 force modes 5, 3 and 4. Only the arrangeable codes take the user's
// choice, and only when it is 1 or 2; everything else gets 0. For example, code 30 with choice 2
// gives 2, code 30 with choice 3 gives 0, and code 40 with choice 1 gives 0.
int displayModeFor(int code, int chosen) {
  if (code == 33) return 5;
  if (code == 66 || code == 72) return 3;
  if (code == 73 || code == 74) return 4;
  bool arrangeable = code == 20 || code == 30 || (code >= 53 && code <= 56) || (code >= 67 && code <= 69);
  return arrangeable && (chosen == 1 || chosen == 2) ? chosen : 0;
}

// Fixed types come first. Only the fallback looks at the display mode: 1 or 2 gives the bi-wheel
// type 2, anything else type 1. Modes 3 to 5 from displayModeFor always come with a code already
// caught above.
int wheelTypeFor(int code, int displayMode) {
  if (code == 119) return 6;
  if (code == 33 || code == 51 || code == 60 || code == 61 || code == 62) return 7;
  if (code == 66) return 5;
  if (code == 72) return 3;
  if (code == 73 || code == 74) return 4;
  return displayMode == 1 || displayMode == 2 ? 2 : 1;
}

// Wheel type 6 wins over the code; code 119 gets type 6 from wheelTypeFor and so the local-space
// image.
WheelImage imageFor(int code, int wheelType) {
  if (wheelType == 6) return WheelImage::IMLocalSpace;
  switch (code) {
    case 51: return WheelImage::IMMapa;
    case 33: return WheelImage::IMComparacao;
    case 60: return WheelImage::IMPrim;
    case 61: return WheelImage::IMSecundarias;
    case 62: return WheelImage::IMRetif;
    default: return WheelImage::IMMapaG;
  }
}

// The entry name under the layout store's "MDL" section; codes without a case share "GSimples".
const char* wheelSizeKey(int code) {
  switch (code) {
    case 33: return "Comp";
    case 51: return "PtDir";
    case 60: return "Prim";
    case 61: return "Sec";
    case 62: return "Retif";
    case 119: return "GLSpace";
    default: return "GSimples";
  }
}

int defaultWheelSide(int code) {
  // The shipped layout: an 800-pixel main window whose wheel image is 440 pixels square, two
  // wheels side by side in the comparison view, a smaller wheel beside a technique's grids.
  switch (code) {
    case 33: return 390;
    case 51: case 60: case 61: case 62: return 320;
    default: return 440;
  }
}

// Takes the entry's width, or its height when the width is not positive, and accepts it only
// within 64..4000. For example, width 0 and height 500 gives 500, while width 30 falls back to the
// code's default.
int wheelSide(const IniStore& layout, int code) {
  if (auto e = readLayoutEntry(layout, "MDL", wheelSizeKey(code))) {
    int side = e->width > 0 ? e->width : e->height;
    if (side >= 64 && side <= 4000) return side;
  }
  return defaultWheelSide(code);
}

// Starts from ElementBarLayout's own values. Entry C001 replaces the position and height only when
// its height is positive, and C002 the bar width only when its width is positive; neither is read
// unless "TotC" counts it.
ElementBarLayout elementBarLayout(const IniStore& layout) {
  ElementBarLayout bars;
  const int entries = layout.readInt("QdElementos", "TotC", 0);
  if (entries >= 1)
    if (auto box = readLayoutEntry(layout, "QdElementos", "C001"); box && box->height > 0) {
      bars.left = box->left;
      bars.top = box->top;
      bars.height = box->height;
    }
  if (entries >= 2)
    if (auto bar = readLayoutEntry(layout, "QdElementos", "C002"); bar && bar->width > 0)
      bars.barWidth = bar->width;
  return bars;
}

// The order of the returned list is the drawing order. Single wheels (types 1, 7, 8) get cusp
// ticks and house labels, except code 119 and code 1 with houses hidden.
std::vector<Layer> screenLayers(int code, int type, bool housesShown) {
  std::vector<Layer> layers{Layer::Background};
  const bool single = type == 1 || type == 7 || type == 8;
  if (single && code != 119 && !(code == 1 && !housesShown))
    layers.insert(layers.end(), {Layer::CuspTicks, Layer::HouseLabels});
  if (isBiWheel(type)) {
    layers.push_back(Layer::OuterRing);
    if (code == 66) layers.push_back(Layer::LunationMarkers);
    else if (code == 72) layers.push_back(Layer::TransitBodies);
    else if (code == 73 || code == 74) layers.push_back(Layer::TransitPaths);
    else layers.insert(layers.end(), {Layer::OuterHouseLines, Layer::OuterBodies});
  }
  // Band and disc come after the outer ring, so they paint over its filled circle.
  layers.insert(layers.end(), {Layer::ZodiacBand, Layer::AspectDisc});
  // The local-space chart has no houses: its slot may still hold another chart's cusps.
  if (housesShown && code != 119) layers.push_back(Layer::HouseLines);
  layers.insert(layers.end(), {Layer::Bodies, Layer::AspectLines});
  // Only codes 20, 31 and 32 carry the two charts' date, time and zone lines.
  if (code == 20 || code == 31 || code == 32) layers.push_back(Layer::HeaderLines);
  // The element bars beside the main wheel; the comparison view draws each person's in a box
  // of its own.
  if (type != 6 && code != 33) layers.push_back(Layer::ElementBars);
  // Transit-path codes 73 and 74 take the ring legend; every other bi-wheel takes the two-key
  // legend.
  if (isBiWheel(type)) layers.push_back(code == 73 || code == 74 ? Layer::TransitLegend : Layer::Legend);
  // Type 4 is a bi-wheel without the closing outer circle.
  if (type == 2 || type == 3 || type == 5) layers.push_back(Layer::OuterCircle);
  // Frame last, so nothing is drawn over it.
  layers.push_back(Layer::Frame);
  return layers;
}

// Page kinds 5, 7, 8, 9 and 12 are the printed bi-wheels with an outer chart ring.
bool isBiWheelPage(int kind) { return kind == 5 || kind == 7 || kind == 8 || kind == 9 || kind == 12; }

// Paper differs from screen: there are no header lines, element bars or frame. The degree scale
// goes before the house lines for code 119 and after the bodies otherwise. Kind 5 gets no legend,
// and kind 8 no outer circle.
std::vector<Layer> paperLayers(int code, int kind, bool housesShown, bool degreeScale) {
  std::vector<Layer> layers{Layer::Background};
  if (isBiWheelPage(kind)) {
    layers.push_back(Layer::OuterRing);
    if (code == 66) layers.push_back(Layer::LunationMarkers);
    else if (code == 72) layers.push_back(Layer::TransitBodies);
    else if (code == 73 || code == 74) layers.push_back(Layer::TransitPaths);
    else layers.insert(layers.end(), {Layer::OuterHouseLines, Layer::OuterBodies});
  } else if (code != 119 && !(code == 1 && !housesShown)) {
    layers.insert(layers.end(), {Layer::CuspTicks, Layer::HouseLabels});
  }
  layers.insert(layers.end(), {Layer::ZodiacBand, Layer::AspectDisc});
  if (code == 119 && degreeScale) layers.push_back(Layer::DegreeScale);
  if (housesShown && code != 119) layers.push_back(Layer::HouseLines);
  layers.push_back(Layer::Bodies);
  if (code != 119 && degreeScale) layers.push_back(Layer::DegreeScale);
  layers.push_back(Layer::AspectLines);
  if (kind == 7 || kind == 8 || kind == 9 || kind == 12)
    layers.push_back(code == 73 || code == 74 ? Layer::TransitLegend : Layer::Legend);
  if (kind == 5 || kind == 7 || kind == 9 || kind == 12) layers.push_back(Layer::OuterCircle);
  return layers;
}

// Returns two text keys for textOf, inner chart first. Display mode 1 swaps them: code 20 in mode
// 1 gives inner "Radical" and outer "Revolucao".
std::pair<const char*, const char*> legendKeys(int code, int displayMode) {
  const char* inner = "Radical";
  if (code == 20) inner = "Revolucao";
  else if (code == 30) inner = "Parceiro";
  else if (code >= 53 && code <= 56) inner = "Simbolica";
  else if (code == 67) inner = "Sinodica";
  else if (code == 68) inner = "Diurnal";
  else if (code == 69) inner = "Fatum";
  const char* outer = code == 66 ? "Lunacoes" : code == 72 ? "Transitos" : "Radical";
  if (displayMode == 1) std::swap(inner, outer);
  return {inner, outer};
}

// Codes 31 to 33 get "name1  x  name2", with a stock name for either side left empty. Every other
// code gets " title :  name /  date /  time /  zone /  place". The place always comes from
// `current`, while the date, time and zone come from `current` only for the codes in `own`.
QString composeCaption(int code, const QString& title, const ChartRecord& chart1,
                       const ChartRecord& current, int timeFormat) {
  const bool own = code == 30 || code == 100 || code == 101 || code == 103 || code == 104;
  if (code >= 31 && code <= 33) {
    QString a = q(chart1.birth.name), b = q(current.birth.name);
    if (a.isEmpty()) a = textOf("Mapa Radical");
    if (b.isEmpty()) b = textOf("Mapa Parceiro");
    return a + "  x  " + b;
  }
  const ChartRecord& data = own ? current : chart1;
  // Code 104 never shows a name.
  QString name = code == 104 ? QString() : q((own ? current : chart1).birth.name);
  // Code 30 replaces an empty name, or the upper-cased partner key, with its own text.
  if (code == 30 && (name.isEmpty() || name == textOf("Parceiro").toUpper()))
    name = textOf("SinastriaMpParceiro");
  // Generic chart names are dropped for codes 100, 101 and 103, so only title and data remain.
  if ((code == 100 || code == 101 || code == 103) &&
      (name == textOf("Lua-Sol") || name == textOf("Mapa de Ingresso") || name == textOf("Conjuncoes")))
    name.clear();
  QString caption = " " + title + " :  ";
  if (!name.isEmpty()) caption += name + " /  ";
  caption += q(displayDate("AJM", data.birth.dateText, data.birth.calendar)) + " /  " +
             q(timeFromInternal(timeFormat, data.birth.timeText)) + " /  " + q(data.birth.zoneText) +
             " /  " + q(current.birth.place);
  // A 140-character caption becomes its first 125 characters plus "...", 128 in all.
  if (caption.size() > 125) caption = caption.left(125) + "...";
  return caption;
}

namespace {

// The year's lunations in the outer ring: new Moons outside, full Moons inside.
void drawLunations(Canvas& c, const GeometriaRoda& g, const ColourSet& set, double reference,
                   const LunationTable& table, int key, bool coloured, SymbolBoxes* boxes) {
  // Row 0 of the table supplies the twelve new-Moon longitudes and row 1 the twelve full-Moon
  // ones; both rows need at least 12 entries.
  std::array<double, 12> newMoons{}, fullMoons{};
  for (std::size_t n = 0; n < 12; ++n) {
    newMoons[n] = table[0][n].longitude;
    fullMoons[n] = table[1][n].longitude;
  }
  DesenhaMarcasLunacao(c, g, set, reference, newMoons, fullMoons, key, coloured, boxes);
}

// The bodies of the outer chart: the transits show the ten bodies Sun to Pluto, any other
// outer chart the selection of the settings.
std::array<bool, kBodySlots> outerBodies(Layer layer, const WheelOptions& options) {
  // Transit bodies ignore the settings: only the slots kSun..kPluto are set and every other slot
  // stays false.
  if (layer != Layer::TransitBodies) return options.shown;
  std::array<bool, kBodySlots> shown{};
  for (int b = kSun; b <= kPluto; ++b) shown[static_cast<std::size_t>(b)] = true;
  return shown;
}

// The largest factor (at most 1) by which a block of `size` in a corner of the wheel's square
// box, `margin` in from its sides, keeps its inner corner outside the wheel's outermost circle
// (radius `outer` from the box's centre, `half` being half the box's side).
double cornerFit(QSizeF size, double margin, double half, double outer) {
  // A block scaled by f has its inner corner at (half-margin-f*w, half-margin-f*h) from the
  // centre. Growing f moves that corner inward, so fits holds up to some f and fails beyond it.
  auto fits = [&](double f) {
    return std::hypot(half - margin - f * size.width(), half - margin - f * size.height()) >= outer;
  };
  if (fits(1)) return 1;
  double lo = 0, hi = 1;
  // Twenty halvings leave the bound within about a millionth. Example: half 220, margin 3, outer
  // 200 and a 100x100 block fail at 1, and the search settles near 0.756, where (217-75.6)·√2 ≈
  // 200. If even f=0 fails, the result is 0.
  for (int k = 0; k < 20; ++k) (fits((lo + hi) / 2) ? lo : hi) = (lo + hi) / 2;
  return lo;
}

// The radius in pixels beyond which nothing of the wheel is drawn, and a gap to it.
double wheelReach(const GeometriaRoda& g) { return g.e[14] / 20000.0 * g.width() + std::max(2.0, g.width() / 200.0); }

}  // namespace

ScreenResult drawScreen(Canvas& c, const ScreenDrawing& d) {
  ScreenResult out;
  out.image = imageFor(d.techniqueCode, d.wheelType);
  // Without a central chart only the image is set; no caption, no boxes, nothing drawn.
  if (!d.central) return out;
  c.painter.setRenderHint(QPainter::Antialiasing, true);
  c.painter.setRenderHint(QPainter::TextAntialiasing, true);
  const ChartRecord& chart = *d.central;
  const ColourSet& set = d.set;
  GeometriaRoda g = MontaGeometria(d.wheelType, d.box);
  // Code 119 draws with reference 0 instead of the chart's wheelReference.
  const double reference = d.techniqueCode == 119 ? 0 : wheelReference(chart);
  const bool local = d.wheelType == 6;
  WheelOptions options = d.options;
  options.localSpace = local;
  // The synastry family is titled by the two people, person 1 first.
  const bool pair = d.techniqueCode >= 31 && d.techniqueCode <= 33 && d.headerA && d.headerB;
  // The two-person caption needs both header charts; otherwise the caption uses the central chart
  // and the outer one, or the central chart twice.
  out.caption = pair ? composeCaption(d.techniqueCode, d.title, *d.headerA, *d.headerB)
                     : composeCaption(d.techniqueCode, d.title, chart, d.outer ? *d.outer : chart);
  const std::vector<Layer> layers = screenLayers(d.techniqueCode, d.wheelType, options.housesShown);
  auto has = [&layers](Layer l) { return std::find(layers.begin(), layers.end(), l) != layers.end(); };
  const bool legend = has(Layer::Legend) || has(Layer::TransitLegend);
  // The symbols' boxes first: the house and aspect lines stop short of them.
  c.keepClear.clear();
  keepSymbolsClear(c, g, DistribuiCorpos(chart, options.shown), chart, set, reference, 1,
                   tabelaRotulos(local ? 3 : 1, 0), options);
  // The outer chart's symbols are reserved only when one of its body layers will actually be
  // drawn.
  for (Layer layer : {Layer::OuterBodies, Layer::TransitBodies})
    if (d.outer && has(layer))
      keepSymbolsClear(c, g, DistribuiCorpos(*d.outer, outerBodies(layer, options)), *d.outer, set,
                       reference, 2, tabelaRotulos(2, 0), options);
  for (Layer layer : layers) {
    switch (layer) {
      case Layer::Background:
        // Filled 5 px right and 3 px down past the box, under the frame that reaches 4 and 2 px
        // past it.
        fillRect(c, {d.box.x1, d.box.y1, d.box.x2 + 5, d.box.y2 + 3}, set.chartBackground);
        break;
      case Layer::CuspTicks: DesenhaMarcasCuspides(c, g, chart, set, reference); break;
      case Layer::HouseLabels: DesenhaRotulosCasas(c, g, chart, set, reference, &out.centralBoxes); break;
      case Layer::OuterRing:
        Elipse(c, g.e[14], g.box(), set.houseLineWidth, set.houseLine, set.bodyBackground);
        recordCircle(c, g.box().centre(), g.e[14] / 20000.0 * g.width(), set.houseLineWidth);
        break;
      case Layer::OuterHouseLines:
        // The extra colour 0x0000FF is passed only when the set has colours; otherwise kNoColour.
        if (d.outer) DesenhaCuspides(c, g, *d.outer, set, reference, 2, set.colourCount ? 0x0000FF : kNoColour);
        break;
      case Layer::OuterBodies:
      case Layer::TransitBodies:
        if (d.outer) {
          ListaExibicao list = DistribuiCorpos(*d.outer, outerBodies(layer, options));
          DesenhaCorpos(c, g, list, set, reference, 2, tabelaRotulos(2, 0), options, &out.outerBoxes);
        }
        break;
      case Layer::TransitPaths:
        if (d.transits) drawTransitRings(c, g, d.techniqueCode, *d.transits, reference, false);
        break;
      case Layer::TransitLegend: {
        // Laid out for the 440-pixel wheel image of the main window: scaled to this one, set in
        // its lower left corner and made smaller where it would reach the wheel.
        const QRectF block = transitRingLegendBounds(d.techniqueCode);
        // Example: a 660 px box gives scale 1.5 and margin 4.5, while an 880 px box gives scale 2
        // and margin 4.8, since the margin factor stops at 1.6.
        const double scale = d.box.width() / 440.0, margin = 3 * std::min(scale, 1.6);
        // The fit is scale times cornerFit, so the legend never exceeds its box-scaled size.
        const double fit = scale * cornerFit(block.size() * scale, margin, d.box.width() / 2.0, wheelReach(g));
        c.painter.save();
        // Translated so that, after scaling, the block's left edge lands `margin` in from the left
        // and its bottom `margin` up from the bottom.
        c.painter.translate(d.box.x1 + margin - block.left() * fit, d.box.y2 - margin - block.bottom() * fit);
        c.painter.scale(fit, fit);
        drawTransitRingLegend(c, d.techniqueCode);
        c.painter.restore();
        break;
      }
      case Layer::LunationMarkers:
        // On screen the markers are always coloured and their boxes join the outer chart's.
        if (d.lunations) drawLunations(c, g, set, reference, *d.lunations, d.lunationKey, true, &out.outerBoxes);
        break;
      case Layer::DegreeScale:
        // Never in the screen layer list; present only to cover every Layer.
        break;
      case Layer::ZodiacBand: DesenhaFaixaZodiacal(c, g, set, reference, true, false, local); break;
      case Layer::AspectDisc: DesenhaDiscoAspectos(c, g, set, local); break;
      case Layer::HouseLines:
        // The central cusps get the extra colour only on bi-wheels.
        DesenhaCuspides(c, g, chart, set, reference, 1, isBiWheel(d.wheelType) ? 0x0000FF : kNoColour);
        break;
      case Layer::Bodies: {
        ListaExibicao list = DistribuiCorpos(chart, options.shown);
        DesenhaCorpos(c, g, list, set, reference, 1, tabelaRotulos(local ? 3 : 1, 0), options,
                      d.wheelType == 8 ? &out.outerBoxes : &out.centralBoxes);
        break;
      }
      case Layer::AspectLines: {
        WheelOptions lines = options;
        // Thick aspect lines everywhere except code 119.
        lines.thickLines = d.techniqueCode != 119;
        DesenhaAspectos(c, g, chart, set, reference, lines);
        break;
      }
      case Layer::HeaderLines: {
        // A falls back to the central chart; B to header B, then the outer chart, then the central
        // chart.
        const ChartRecord& a = d.headerA ? *d.headerA : chart;
        const ChartRecord& b = d.headerB ? *d.headerB : d.outer ? *d.outer : chart;
        const std::pair<std::string, std::string> rows[3] = {
            {displayDate("AJM", a.birth.dateText, a.birth.calendar), displayDate("AJM", b.birth.dateText, b.birth.calendar)},
            {a.birth.timeText, b.birth.timeText},
            {a.birth.zoneText, b.birth.zoneText}};
        // Chart A's lines in the upper left corner, chart B's in the upper right, in a size that
        // keeps both blocks clear of the wheel.
        const double scale = d.box.width() / 440.0;
        // Starts at 11 px scaled (factor capped at 1.6), never below 7; at scale 1 this is 11.
        int height = std::max(7, static_cast<int>(std::lround(11 * std::min(scale, 1.6))));
        const double margin = 3 * std::min(scale, 1.6);
        for (;; --height) {
          DefineFonte(c, "DejaVu Sans", -height, kBold, 0xDEF2F3);
          double width = 0;
          for (const auto& [left, right] : rows)
            width = std::max({width, double(textExtent(c, q(left)).width()), double(textExtent(c, q(right)).width())});
          const QSizeF block(width + 1, 3 * textExtent(c, "0").height());
          // Shrinks one pixel per round until both blocks fit in their corners; it stops at 6 px
          // at the latest, fitting or not.
          if (height <= 6 || cornerFit(block, margin, d.box.width() / 2.0, wheelReach(g)) >= 1) break;
        }
        const int line = textExtent(c, "0").height();
        for (int i = 0; i < 3; ++i) {
          const int y = d.box.y1 + static_cast<int>(margin) + line * i;
          TextoNoPonto(c, d.box.x1 + static_cast<int>(margin), y, q(rows[i].first));
          // B's line goes into a box ending `margin` short of the right edge, through TextoNaCaixa
          // mode 5, for the upper right placement.
          TextoNaCaixa(c, 5, {d.box.x1, y, d.box.x2 - static_cast<int>(margin), y + line}, q(rows[i].second));
        }
        break;
      }
      case Layer::ElementBars: {
        // The layout is the shipped 440-pixel image's: scaled to this box, anchored at its
        // lower corner, and made smaller where it would reach the wheel.
        ElementBarLayout bars = d.elementBars;
        const double scale = d.box.width() / 440.0;
        // The left margin is the stored left offset scaled, at least 1 px; `bottom` is the stored
        // gap under the bars in the 440 layout, scaled and never negative.
        const double margin = std::max(1.0, bars.left * scale);
        const double bottom = std::max(0.0, 440.0 - bars.top - bars.height) * scale;
        // Seven bars side by side plus 2 px.
        QSizeF size(7 * bars.barWidth * scale + 2, bars.height * scale);
        // The larger of the two margins is tested on both sides of the corner.
        const double fit = cornerFit(size, std::max(margin, bottom), d.box.width() / 2.0, wheelReach(g));
        // Minimums of 2 px per bar and 8 px of height hold however small the fit.
        bars.barWidth = std::max(2, static_cast<int>(std::floor(bars.barWidth * scale * fit)));
        bars.height = std::max(8, static_cast<int>(std::floor(bars.height * scale * fit)));
        bars.left = static_cast<int>(std::lround(margin));
        // Top relative to the box: the box height minus the bottom gap minus the bar height.
        bars.top = d.box.height() - static_cast<int>(std::lround(bottom)) - bars.height;
        // A bi-wheel's legend takes the lower left corner: the bars move to the lower right.
        if (legend) bars.left = d.box.width() - bars.left - (7 * bars.barWidth + 2);
        bars.left += d.box.x1;
        bars.top += d.box.y1;
        // The element box is returned for the mouse-over.
        out.elementBox = ElementBars(c, chart.elementSums, kNoColour, bars, d.set.chartBackground);
        break;
      }
      case Layer::Legend: {
        auto [inner, outer] = legendKeys(d.techniqueCode, d.displayMode);
        const int w = d.box.width(), h = d.box.height();
        // A square of 16% of the width, 3 px in from the left and bottom edges (70 px for width
        // 440).
        const int s = static_cast<int>(std::lround(0.16 * w));
        const Box legend{d.box.x1 + 3, d.box.y1 + h - 3 - s, d.box.x1 + s, d.box.y1 + h - 3};
        Elipse(c, 10000, legend, 1, set.houseLine, kNoColour, kSolid, kBrushClear);
        Elipse(c, 7400, legend, 1, set.houseLine, kNoColour, kSolid, kBrushClear);
        DefineFonte(c, "DejaVu Sans", -11, 0, 0xC0C0C0);
        TextoNaCaixa(c, 0, legend, textOf(inner));
        const int m = d.box.y1 + h - 3 - s / 2;
        // The leader runs from the square's right edge to 1.24·s from the box's left. It then
        // drops to 1.04 times m's absolute y, clamped to the box's bottom.
        const int x2 = d.box.x1 + static_cast<int>(std::lround(1.24 * s));
        Linha(c, d.box.x1 + s, m, x2, m, 1, set.houseLine);
        const int y2 = static_cast<int>(std::lround(1.04 * m));
        Linha(c, x2, m, x2, std::min(y2, d.box.y2), 1, set.houseLine);
        QSize size = textExtent(c, textOf(outer));
        // The outer key is centred on the drop line and kept above the box's bottom edge.
        TextoNoPonto(c, x2 - size.width() / 2, std::min(y2, d.box.y2 - size.height()), textOf(outer));
        break;
      }
      case Layer::OuterCircle:
        Elipse(c, g.e[14], g.box(), 1, set.houseLine, kNoColour, kSolid, kBrushClear);
        break;
      case Layer::Frame:
        // Drawn 4 px right and 2 px down past the box, around everything else.
        Moldura3D(c, {d.box.x1, d.box.y1, d.box.x2 + 4, d.box.y2 + 2}, 1);
        break;
    }
  }
  return out;
}

namespace {

// The legend of a printed bi-wheel: a miniature zodiac in the lower left corner of the wheel's
// box with the inner chart's key inside and the outer chart's key on its right edge.
void paperLegend(Canvas& c, const Box& box, const ColourSet& set, int pageKind, double aspect,
                 bool coloured, std::pair<const char*, const char*> keys) {
  // The miniature square takes 13.26% of each side of the box in its lower left corner; the pen
  // grows 1 px per 150 px of that width.
  const int w = static_cast<int>(std::lround(0.1326 * box.width()));
  const int h = static_cast<int>(std::lround(0.1326 * box.height()));
  const Box square{box.x1, box.y2 - h, box.x1 + w, box.y2};
  const int pen = std::max(1, w / 150);
  Elipse(c, 9600, square, pen, 0x000000, kNoColour, kSolid, kBrushClear);
  // The miniature is laid out like the page's own wheel, but in the square, with two radii
  // overridden before its band is drawn.
  GeometriaRoda mini = MontaGeometriaImpressao(pageKind, square, 0, false, aspect);
  mini.e[11] = 6500;
  mini.e[12] = 5300;
  DesenhaFaixaZodiacal(c, mini, set, 0, true, false);
  // The inner chart's key inside the miniature's inner disc, as large as fits there; the outer
  // chart's key beside the miniature, off its rings.
  const QString inner = textOf(keys.first), outer = textOf(keys.second);
  // Shrinks the font one pixel at a time from max(6, h/8) until the text's diagonal fits the disc.
  // If nothing fits, the font stays at 5 px, the last size set in the loop.
  const double innerDisc = 0.53 * 0.9 * std::min(square.width(), square.height());
  int height = std::max(6, h / 8);
  for (; height > 4; --height) {
    DefineFonte(c, "VLOtaN", -height, 0, coloured ? 0x800000 : 0x000000);
    const QSize size = textExtent(c, inner);
    if (std::hypot(size.width(), size.height()) <= innerDisc) break;
  }
  TextoNaCaixa(c, 0, square, inner);
  // The outer key returns to the starting size, not the shrunk one.
  DefineFonte(c, "VLOtaN", -std::max(6, h / 8), 0, coloured ? 0x800000 : 0x000000);
  const QSize size = textExtent(c, outer);
  // At least 2 px right of the square, centred on its middle height.
  const int x = square.x2 + std::max(2, w / 30);
  const int y = (square.y1 + square.y2) / 2 - size.height() / 2;
  TextoNoPonto(c, x, y, outer);
}

}  // namespace

PaperResult drawPaper(Canvas& c, const PaperDrawing& d) {
  PaperResult out;
  // Without a central chart nothing is drawn and the result stays empty.
  if (!d.central) return out;
  c.painter.setRenderHint(QPainter::Antialiasing, true);
  c.painter.setRenderHint(QPainter::TextAntialiasing, true);
  const ChartRecord& chart = *d.central;
  const int code = d.techniqueCode;
  const int kind = d.pageKind;
  // The working copy of the paper set: the neutral set when printing in black and white.
  out.monochrome = !d.options.coloured || d.paperSet.colourCount == 0;
  ColourSet set = out.monochrome ? monochromeSet() : d.paperSet;
  // Code 119 fills its body ring with the aspect background.
  if (code == 119) set.bodyBackground = set.aspectBackground;
  WheelOptions options = d.options;
  options.coloured = !out.monochrome;
  options.localSpace = code == 119;
  // Bits other than 1 and 4 are cleared for code 119.
  if (code == 119) options.labelParts &= 1 | 4;  // degrees, or degrees and minutes
  GeometriaRoda g = MontaGeometriaImpressao(kind, d.box, options.labelParts, options.degreeScale, d.aspect);
  // The wheel box returned here also bounds the background and the legend.
  out.wheel = g.box();
  const double reference = code == 119 ? 0 : wheelReference(chart);
  // The extra first-cusp colour appears only on bi-wheel pages printed in colour.
  const Colour firstCusp = isBiWheelPage(kind) && !out.monochrome ? 0x0000FF : kNoColour;
  const std::vector<Layer> layers = paperLayers(code, kind, options.housesShown, options.degreeScale);
  // The symbols' and labels' boxes first: the house and aspect lines stop short of them.
  const TabelaRotulos centralLabels = tabelaRotulos(code == 119 ? 3 : 1, labelRows(options.labelParts));
  WheelOptions outerOptions = options;
  // Code 72 prints its outer bodies without labels.
  if (code == 72) outerOptions.labelParts = 0;
  const TabelaRotulos outerLabels = tabelaRotulos(2, labelRows(outerOptions.labelParts));
  c.keepClear.clear();
  keepSymbolsClear(c, g, DistribuiCorpos(chart, options.shown), chart, set, reference, 1,
                   centralLabels, options);
  for (Layer layer : {Layer::OuterBodies, Layer::TransitBodies})
    if (d.outer && std::find(layers.begin(), layers.end(), layer) != layers.end())
      keepSymbolsClear(c, g, DistribuiCorpos(*d.outer, outerBodies(layer, options)), *d.outer, set,
                       reference, 2, outerLabels, outerOptions);
  for (Layer layer : layers) {
    switch (layer) {
      case Layer::Background: fillRect(c, out.wheel, set.chartBackground); break;
      case Layer::CuspTicks: DesenhaMarcasCuspides(c, g, chart, set, reference); break;
      case Layer::HouseLabels: DesenhaRotulosCasas(c, g, chart, set, reference, &out.centralBoxes); break;
      case Layer::OuterRing:
        Elipse(c, g.e[14], g.box(), set.houseLineWidth, set.houseLine, set.bodyBackground);
        recordCircle(c, g.box().centre(), g.e[14] / 20000.0 * g.width(), set.houseLineWidth);
        break;
      case Layer::OuterHouseLines:
        if (d.outer) DesenhaCuspides(c, g, *d.outer, set, reference, 2, firstCusp);
        break;
      case Layer::OuterBodies:
      case Layer::TransitBodies:
        if (d.outer) {
          ListaExibicao list = DistribuiCorpos(*d.outer, outerBodies(layer, options));
          // The position labels are drawn before the glyphs, for both rings.
          DesenhaPosicoes(c, g, list, *d.outer, set, reference, 2, outerLabels, outerOptions);
          DesenhaCorpos(c, g, list, set, reference, 2, outerLabels, outerOptions, &out.outerBoxes);
        }
        break;
      case Layer::TransitPaths:
        if (d.transits) drawTransitRings(c, g, code, *d.transits, reference, out.monochrome);
        break;
      case Layer::LunationMarkers:
        // No boxes are recorded on paper; the colour follows the monochrome choice.
        if (d.lunations) drawLunations(c, g, set, reference, *d.lunations, d.lunationKey, !out.monochrome, nullptr);
        break;
      case Layer::TransitLegend:
        break;  // the printed ring legend comes with the printed transit pages
      case Layer::ZodiacBand: DesenhaFaixaZodiacal(c, g, set, reference, true, false, options.localSpace); break;
      case Layer::AspectDisc: DesenhaDiscoAspectos(c, g, set, options.localSpace); break;
      case Layer::DegreeScale: DesenhaEscalaGraus(c, g, set); break;
      case Layer::HouseLines: DesenhaCuspides(c, g, chart, set, reference, 1, firstCusp); break;
      case Layer::Bodies: {
        ListaExibicao list = DistribuiCorpos(chart, options.shown);
        DesenhaPosicoes(c, g, list, chart, set, reference, 1, centralLabels, options);
        DesenhaCorpos(c, g, list, set, reference, 1, centralLabels, options, &out.centralBoxes);
        break;
      }
      case Layer::AspectLines: {
        WheelOptions lines = options;
        lines.thickLines = code != 119;
        DesenhaAspectos(c, g, chart, set, reference, lines);
        break;
      }
      case Layer::Legend:
        // Uses the wheel box, the page kind and the aspect of this drawing, with the keys of the
        // code and display mode.
        paperLegend(c, out.wheel, set, kind, d.aspect, !out.monochrome, legendKeys(code, d.displayMode));
        break;
      case Layer::OuterCircle:
        Elipse(c, g.e[14], g.box(), set.houseLineWidth, set.houseLine, kNoColour, kSolid, kBrushClear);
        break;
      case Layer::HeaderLines:
      case Layer::ElementBars:
      case Layer::Frame:
        break;  // screen only
    }
  }
  return out;
}

}  // namespace velorin
