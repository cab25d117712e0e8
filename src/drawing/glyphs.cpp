#include "drawing/glyphs.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <array>
#include <cstdlib>

namespace velorin {

namespace {

constexpr QChar kBlank = u' ';

// Font codes of body indices 1..32: 'a'..'~' run through Vulkanus (29) with the South Node
// taking 's'; Poseidon and Isis sit above the ASCII letters.
constexpr std::array<int, 33> kBodyCodes = {
    0,   'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',  'n',  'o', 'p',
    'q', 'r', 't', 'u', 'v', 'w', 'x', 'y', 'z', '{', '|', '}', '~', 0x7F, 0x84, 's',
};
constexpr int kPlutoAlternativeCode = 0x81;
constexpr int kTransitRingMarkerCode = 0x88;

constexpr std::array<const char*, 33> kShortNames = {
    "",    "Sol", "Lua", "Mer", "Ven", "Mar", "Jup", "Sat", "Ura", "Net", "Plu",
    "Asc", "MC",  "No",  "For", "Lil", "EP",  "Vtx", "Chi", "Cer", "Pal", "Jun",
    "Ves", "Cup", "Had", "Zeu", "Kro", "Apo", "Adm", "Vul", "Pos", "Isi", "NoS",
};

// Aspect kinds 1..16: P..X for 1..9, no symbol for the minor kinds 10..15, Y for the parallel.
constexpr char kAspectLetters[] = "PQRSTUVWX      Y";

}  // namespace

QStringList glyphFontFamilies() {
  return {kFontSymbols, kFontText, kFontLabels, kFontLargeSymbols};
}

QChar glyphCode(int code) {
  if (code >= 0x7F && code <= 0x9F) return QChar(0xE000 + code);
  return QChar(code);
}

QChar bodyGlyph(int body, bool alternativePluto) {
  if (body < 1 || body > 32) return kBlank;
  if (body == 10 && alternativePluto) return glyphCode(kPlutoAlternativeCode);
  return glyphCode(kBodyCodes[body]);
}

QString bodyGlyphString(bool alternativePluto) {
  QString s;
  for (int b = 1; b <= 32; ++b) s += bodyGlyph(b, alternativePluto);
  return s;
}

QChar signGlyph(int sign) {
  if (sign < 1 || sign > 12) return kBlank;
  return QChar(u'A' + sign - 1);
}

QString signGlyphString() { return QStringLiteral("ABCDEFGHIJKL"); }

QChar aspectGlyph(int kind) {
  if (kind < 1 || kind > 32) return kBlank;
  return QLatin1Char(kAspectLetters[(kind - 1) % 16]);
}

QString aspectGlyphString() {
  QString s;
  for (int k = 1; k <= 32; ++k) s += aspectGlyph(k);
  return s;
}

QChar transitRingMarker() { return glyphCode(kTransitRingMarkerCode); }

QChar hinduRelationGlyph(int value, bool compoundTable) {
  if (value == 0) return QChar(161);
  if (std::abs(value) == 1 && compoundTable) return QChar(163);
  return QChar(165);
}

QString bodyShortName(int body) {
  if (body < 1 || body > 32) return {};
  return QString::fromLatin1(kShortNames[body]);
}

QString glyphFontFile(const QString& folder, const QString& family) {
  const QDir dir(folder);
  // The file names are upper-case ".TTF"; accept any case of the name, as a copy made on
  // another system may have renamed it.
  QString path = dir.filePath(family + QStringLiteral(".TTF"));
  if (!QFileInfo::exists(path)) {
    const QStringList found = dir.entryList({family + QStringLiteral(".ttf")}, QDir::Files);
    if (!found.isEmpty()) path = dir.filePath(found.first());
  }
  return path;
}

bool registerGlyphFonts(const QString& folder) {
  bool all = true;
  for (const QString& family : glyphFontFamilies()) {
    if (QFontDatabase::families().contains(family)) continue;
    const int id = QFontDatabase::addApplicationFont(glyphFontFile(folder, family));
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family)) all = false;
  }
  return all;
}

}  // namespace velorin
