#pragma once
// Input masks of the masked edits, written in the classic notation of the field tables ("!"
// keeps blanks on the left, "0" a required digit, "9" an optional digit, ">L" a capital letter,
// ";1;_" stores the literals and shows blanks as "_"), turned into QLineEdit masks. Digits are
// all optional in the edit: the field checks on leaving it decide what is refused.
#include <QString>

namespace velorin {

inline QString qtInputMask(const char* classic) {
  QString mask = QString::fromLatin1(classic);
  if (int semicolon = mask.indexOf(';'); semicolon >= 0) mask.truncate(semicolon);
  mask.remove('!');
  QString out;
  for (QChar c : mask) {
    if (c == '9' || c == '0') out += '0';
    else if (c == 'L') out += 'A';
    else out += c;
  }
  return out + ";_";
}

}  // namespace velorin
