#pragma once
// The glyph character table: which character of the glyph fonts draws a body, a sign, an aspect
// or a marker, the short body names, and the registration of the four glyph fonts.
//
// The fonts keep their single-byte codes. Codes 0x7F..0x9F would be control characters to a
// Unicode text engine, so those glyphs sit at U+E07F..U+E09F (private use) in the fonts and
// here; every other code is its own character (0xA1 is U+00A1).
#include <QChar>
#include <QString>
#include <QStringList>

namespace velorin {

// Face names; the files are the names with ".TTF".
inline constexpr const char* kFontSymbols = "VLMd";       // bodies, signs, aspects, markers
inline constexpr const char* kFontText = "VLOtaN";        // narrow text and numbers
inline constexpr const char* kFontLabels = "VLPq";        // position labels and grid glyphs
inline constexpr const char* kFontLargeSymbols = "VLGr";  // the symbols again, for large glyphs
QStringList glyphFontFamilies();

// The character of a single-byte font code.
QChar glyphCode(int code);

// Body index 1..32 ('a'.. for the Sun..); Pluto (10) takes its second form when asked.
// A blank outside 1..32.
QChar bodyGlyph(int body, bool alternativePluto = false);
// The 32 body glyphs in index order, as the grids index them (character i - 1 for body i).
QString bodyGlyphString(bool alternativePluto = false);
// Sign 1..12 (Aries..Pisces) is 'A'..'L'; a blank outside.
QChar signGlyph(int sign);
QString signGlyphString();
// Aspect kind 0..32: 1..9 'P'..'X', 16 the parallel 'Y', 10..15 and 0 blank; 17..32 are a
// kind plus the parallel of declination and show kind - 16. A blank outside 0..32.
QChar aspectGlyph(int kind);
// The 16 aspect glyphs twice (character k - 1 for kind k = 1..32).
QString aspectGlyphString();

// Marks of the position labels (font VLPq).
inline constexpr QChar kDegreeMark = u'*';
inline constexpr QChar kMinuteMark = u'\'';
inline constexpr QChar kRetrogradeMark = u';';
inline constexpr QChar kStationaryMark = u'?';
// The Earth, shown for body 1 in a heliocentric chart (VLPq, VLMd).
inline constexpr QChar kEarthGlyph = u'`';
// Lunation markers (VLMd): the open ring of the ordinary new moons, and the solid disc of the
// key lunation, of the full moons and of the backing drawn behind every marker.
inline constexpr QChar kNewMoonMarker = QChar(0xA1);
inline constexpr QChar kFullMoonMarker = QChar(0xA5);
// The pointer of a transit-path ring in the paper legend (VLMd, code 0x88).
QChar transitRingMarker();

// The Hindu relationship mark (VLPq) of a relationship value: 161 neutral (0), 165 for ±2 and
// beyond, and for ±1 163 in the compound table and 165 in the temporal and natural ones.
QChar hinduRelationGlyph(int value, bool compoundTable);

// Short body name, body index 1..32 ("Sol", "Lua", ..., "NoS"); empty outside.
QString bodyShortName(int body);

// The file of a glyph font face in `folder` ("<folder>/<face>.TTF", the name in any case).
QString glyphFontFile(const QString& folder, const QString& family);

// Registers each glyph font from "<folder>/<face>.TTF" whose face the font database does not
// know yet. True when all four faces are available afterwards. Needs a QGuiApplication.
bool registerGlyphFonts(const QString& folder);

}  // namespace velorin
