#include "config/form_layout.h"

#include <algorithm>
#include <limits>

#include "foundations/text.h"

namespace velorin {

namespace {

int clampToInt(std::int64_t v) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

int tag(std::string_view line, std::string_view name) {
  std::int64_t v = tagInt(line, name);
  // Not a number reads as 0; so does one that no int holds.
  return v == clampToInt(v) ? static_cast<int>(v) : 0;
}

std::string numbered(std::string_view prefix, int n, int digits) {
  return std::string(prefix) + formatInt(digits, '0', n);
}

}  // namespace

int CpIni::right() const { return clampToInt(std::int64_t{left} + width); }
int CpIni::bottom() const { return clampToInt(std::int64_t{top} + height); }

CpIni parseLayoutEntry(std::string_view line) {
  CpIni e;
  e.on = !line.empty() && line.front() >= '1' && line.front() <= '9';
  e.left = tag(line, "L");
  e.top = tag(line, "T");
  e.width = tag(line, "W");
  e.height = tag(line, "H");
  e.fontHeight = tag(line, "FH");
  e.itemHeight = tag(line, "IH");
  e.stepH = tag(line, "SH");
  e.stepV = tag(line, "SV");
  e.name = trim(tagValue(line, "NM"));
  e.type = tag(line, "CP");
  return e;
}

CpGrid parseGridEntry(std::string_view line) {
  CpGrid g;
  g.firstRowHeight = tag(line, "LI");
  g.rowHeight = tag(line, "LX");
  g.firstColumnWidth = tag(line, "CI");
  g.columnWidth = tag(line, "CX");
  g.narrowedColumn = tag(line, "SB");
  g.columnItems = tag(line, "NX");
  g.rowItems = tag(line, "NY");
  return g;
}

std::vector<GridSize> parseGridSizes(std::string_view line, int count) {
  std::vector<GridSize> sizes;
  for (int i = 1; i <= count; ++i) {
    std::string item = fieldN(line, i);
    GridSize s{clampToInt(fieldInt(item, 1, '.')), clampToInt(fieldInt(item, 2, '.'))};
    if (s.index >= 1 && s.size >= 1) sizes.push_back(s);
  }
  return sizes;
}

std::optional<CpIni> readLayoutEntry(const IniStore& layout, std::string_view section,
                                     std::string_view key) {
  auto text = layout.value(section, key);
  if (!text) return std::nullopt;
  CpIni e = parseLayoutEntry(*text);
  if (!e.on) return std::nullopt;
  return e;
}

WindowLayout readWindowLayout(const IniStore& layout, std::string_view section,
                              std::string_view frameKey) {
  WindowLayout w;
  w.frame = readLayoutEntry(layout, section, frameKey);

  // Counts come from a hand-edited file: keep them to what the key names can number.
  int controls = std::min(layout.readInt(section, "TotComp", 0), 999);
  for (int i = 1; i <= controls; ++i)
    if (auto e = readLayoutEntry(layout, section, numbered("C", i, 3))) w.controls.push_back(*e);

  int grids = std::min(layout.readInt(section, "TotGrid", 0), 99);
  for (int i = 1; i <= grids; ++i) {
    GridLayout g;
    g.key = numbered("G", i, 2);
    if (auto q = layout.value(section, g.key + "Q")) g.grid = parseLayoutEntry(*q);
    if (auto d = layout.value(section, g.key + "D")) {
      g.sizes = parseGridEntry(*d);
      if (auto x = layout.value(section, g.key + "X"); x && g.sizes->columnItems > 0)
        g.columns = parseGridSizes(*x, g.sizes->columnItems);
      if (auto y = layout.value(section, g.key + "Y"); y && g.sizes->rowItems > 0)
        g.rows = parseGridSizes(*y, g.sizes->rowItems);
    }
    if (g.grid || g.sizes) w.grids.push_back(std::move(g));
  }
  return w;
}

}  // namespace velorin
