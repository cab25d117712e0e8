#pragma once
// The form-layout file R01.CPT: per window, the position, size and font height of the window
// and its controls, and the row and column sizes of its grids. This module only reads the
// entries; each window applies them to its own widgets.
//
// An entry is one line of comma-separated tagged items, "1,L10,T20,W50,H20,FH11,NMEDNome,CP10":
// a leading on/off digit, then values found by their tag letters (the first occurrence of the
// letters in the line, so numeric tags come first and "NM", "CP" last).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ini_store.h"

namespace velorin {

inline constexpr int kKeepPosition = 9999;  // a window left or top at least this stays put

// tCpIni: one layout entry.
struct CpIni {
  bool on = false;     // first character a digit 1..9: the entry is applied
  int left = 0;        // "L"
  int top = 0;         // "T"
  int width = 0;       // "W"
  int height = 0;      // "H"; for a window, its client height
  int fontHeight = 0;  // "FH": the control's font height becomes minus this value
  int itemHeight = 0;  // "IH": list and combo boxes
  int stepH = 0;       // "SH": a row of buttons, step from one to the next
  int stepV = 0;       // "SV"
  std::string name;    // "NM": the control's name
  int type = 0;        // "CP": the control type code

  int right() const;
  int bottom() const;
  // A window entry with left or top of 9999 or more leaves that coordinate unchanged.
  bool keepsLeft() const { return left >= kKeepPosition; }
  bool keepsTop() const { return top >= kKeepPosition; }
};
CpIni parseLayoutEntry(std::string_view line);

// tCpGrid: the sizes of a draw grid's rows and columns.
struct CpGrid {
  int firstRowHeight = 0;    // "LI": row 0 when > 0
  int rowHeight = 0;         // "LX": every other row (and the default)
  int firstColumnWidth = 0;  // "CI": column 0 when > 0
  int columnWidth = 0;       // "CX": every other column (and the default)
  int narrowedColumn = 0;    // "SB": narrowed by a wide scroll bar's excess when >= 0
  int columnItems = 0;       // "NX": items of the X list
  int rowItems = 0;          // "NY": items of the Y list
};
CpGrid parseGridEntry(std::string_view line);

// One "c.w" (column c gets width w) or "r.h" item; only items with both numbers >= 1 are kept.
struct GridSize {
  int index = 0;
  int size = 0;
};
std::vector<GridSize> parseGridSizes(std::string_view line, int count);

struct GridLayout {
  std::string key;                // "G01"
  std::optional<CpIni> grid;      // "G01Q", on or off; its NM names the grid
  std::optional<CpGrid> sizes;    // "G01D"
  std::vector<GridSize> columns;  // "G01X", when NX > 0
  std::vector<GridSize> rows;     // "G01Y", when NY > 0
};

struct WindowLayout {
  std::optional<CpIni> frame;     // the window itself, when its entry is on
  std::vector<CpIni> controls;    // "C001".."Cnnn" ("TotComp" of them), the entries that are on
  std::vector<GridLayout> grids;  // "G01".."Gnn" ("TotGrid" of them)
};

// A named entry of a window section ("Frm", "BTSeta", ...), when present and on.
std::optional<CpIni> readLayoutEntry(const IniStore& layout, std::string_view section,
                                     std::string_view key);
// A window's entries. `frameKey` is "Frm", or a variant such as "FrmREVOLUCAO".
WindowLayout readWindowLayout(const IniStore& layout, std::string_view section,
                              std::string_view frameKey = "Frm");

}  // namespace velorin
