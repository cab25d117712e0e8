#pragma once
// Where the body symbols of a wheel's ring go so that no symbol's box touches another's: spread
// along the ring while there is room, then over a second and a third tier towards the centre.
// A symbol moved off its degree gets a thin pointer from the ring's rim at its true longitude.
// Pure geometry: the caller gives each symbol's box size in pixels and how angles and radii map
// to the picture.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <vector>

namespace velorin {

struct SymbolToPlace {
  int body = 0;
  double longitude = 0;  // true longitude, degrees
  QSizeF size;           // the drawn box, pixels
};

struct PlacedSymbol {
  int body = 0;
  double longitude = 0;  // true longitude
  double display = 0;    // the longitude it is drawn at
  int tier = 0;          // 0 the outer tier, 1 and 2 further in
  double radius = 0;     // the tier's radius
  QPointF centre;
  QRectF box;
  bool displaced = false;  // off its degree or off the outer tier: drawn with a pointer
  QPointF pointerFrom, pointerTo;  // from the symbol's box towards the rim at its true degree
};

struct SymbolRing {
  // The centre of a symbol at a longitude and a radius (the caller's polar mapping).
  std::function<QPointF(double longitude, double radius)> point;
  std::vector<double> tierRadii;  // radius of each tier usable here, outer first
  double rimRadius = 0;           // where the pointers end: the ring's rim
  double gap = 1;                 // pixels kept free between two boxes
  // With position labels each tier keeps to its own band of the ring (a symbol and its labels
  // inwards of it): boxes on two tiers never meet, and on a tier each box counts this many
  // times its size, so that the labels at the band's inner edge keep apart as the symbols do.
  bool tiersInBands = false;
  std::vector<double> tierWiden;  // one factor a tier, for tiersInBands
};

// The symbols in the order of their longitudes (any start): each placed on the ring.
std::vector<PlacedSymbol> arrangeSymbols(const std::vector<SymbolToPlace>& symbols,
                                         const SymbolRing& ring);

// Whether two boxes, grown by half the gap each, overlap.
bool boxesTouch(const QRectF& a, const QRectF& b, double gap);

}  // namespace velorin
