#pragma once
// The accessible table of a painted grid: its data rows and columns as cells a screen reader
// can walk, each with its text and its column's title, for grids that draw their cells
// themselves instead of keeping them in widgets.
//
//   installPaintedGridAccessibility();  // once; then QAccessible finds every PaintedGrid
namespace velorin {

void installPaintedGridAccessibility();

}  // namespace velorin
