#pragma once
// Wheel colour schemes: how the zodiac band is painted and which colours and widths the lines,
// symbols and backgrounds get, one set for the screen and one for paper. Schemes live in the
// table "Zod.DB"; TaqZOD reads and writes them.
#include <QString>
#include <memory>
#include <vector>

#include "drawing/colours.h"

namespace velorin {

class TableFile;

// Band types: 0 plain, 1 signs, 2 gradient ring, 3 gradient ring without closing, 4 tube,
// 5 tube per sign, 6 segments, 7 segments per sign.
struct ColourSet {
  int bandType = 0;
  int borderWidth = 1;
  Colour border = 0;
  int divisionWidth = 1;
  Colour division = 0;
  int houseLineWidth = 1;
  Colour houseLine = 0xC0C0C0;
  Colour cuspLabel = 0xFFFFFF;
  Colour signSymbol = 0x666666;
  Colour signShadow = 0xE6E6E6;
  Colour chartBackground = 0x666666;
  Colour bodyBackground = 0x666666;
  Colour aspectBackground = 0x666666;
  Colour centralCircle = kNoColour;
  Colour title = 0xC0C0C0;
  Colour subtitle = 0xD6D6D6;
  int colourCount = 1;  // 0: monochrome
  ColourStops stops;    // entries 1..12 the band colours
  bool anchored = true; // colour 1 in the Ascendant's sector instead of each sign its own
};

struct tCoresZod {
  int code = 0;
  QString name;
  ColourSet screen;
  ColourSet paper;
};

// A new scheme with the defaults ("Cinza Base" is one).
tCoresZod defaultScheme(const QString& name);
// The neutral set for black-and-white printing.
ColourSet monochromeSet();
// Applies the colour-count rule of the band type (type 1: 5..11 colours become 4, ...).
void normaliseColourCount(ColourSet& set);
// The colours expanded to twelve signs (entries 1..12, 0 and 13 closing the ring).
ColourStops signColours(const ColourSet& set);

// The colour-scheme table.
class TaqZOD {
 public:
  TaqZOD();
  ~TaqZOD();
  bool AbreZOD(const QString& folder);  // opens "Zod.DB" in the folder
  void FechaZOD();
  bool ForcaGravacao();  // every write is committed at once; this checks the file is sound
  bool isOpen() const;

  // The scheme of that code; an empty table gets "Cinza Base" first. An unknown code falls
  // back to the first scheme by name.
  tCoresZod load(int code);
  tCoresZod loadByName(const QString& name);
  // Inserts (code 0) or updates a scheme; returns its code, 0 when the write failed.
  int store(tCoresZod scheme);
  bool remove(int code);
  std::vector<std::pair<int, QString>> names() const;  // code and name, by name

 private:
  std::unique_ptr<TableFile> file_;
};

}  // namespace velorin
