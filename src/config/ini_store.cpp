#include "config/ini_store.h"

// Debian's SimpleIni ships without its generic converter: UTF-8 is stored as it comes. Its
// header holds the template code behind SI_IMPLEMENTATION; compiling it here spares linking the
// packaged library and the ICU libraries it pulls in.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <QFile>
#include <QString>
#include <charconv>

#include "data/safe_file.h"
#include "foundations/text.h"

namespace velorin {

struct IniStore::Impl {
  CSimpleIniA ini;
  Impl() {
    ini.SetUnicode(true);
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    ini.SetQuotes(false);
    ini.SetSpaces(false);
  }
};

namespace {

// Keeps only the lines SimpleIni reads the way a settings file means them: comments,
// "[Section]" with a name on one line, and "Key=Value" with a key. Anything else would be
// dropped by the parser anyway, or (an unclosed "[") swallow the next line.
std::string wellFormedLines(std::string_view text, int& dropped) {
  dropped = 0;
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line;
    bool nul = false;
    for (char c : text.substr(start, end - start)) {
      nul = nul || c == '\0';
      if (c != '\0' && c != '\r') line += c;
    }
    std::string t = trim(line);
    // Blank lines go too: SimpleIni would let them decide where a comment belongs.
    if (t.empty()) {
      start = end + 1;
      continue;
    }
    bool keep = t.front() == ';' || t.front() == '#';
    if (!keep && t.front() == '[') {
      auto close = t.find(']');
      keep = close != std::string::npos && !trim(std::string_view(t).substr(1, close - 1)).empty();
    } else if (!keep) {
      auto eq = t.find('=');
      keep = eq != std::string::npos && !trim(std::string_view(t).substr(0, eq)).empty();
    }
    if (keep) out += t + '\n';
    if (!keep || nul) ++dropped;
    start = end + 1;
  }
  return out;
}

// Section names, keys and values each stay on one line.
std::string oneLine(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

}  // namespace

std::optional<int> readIntText(std::string_view text) {
  std::string t = trim(text);
  std::string_view v = t;
  bool plus = !v.empty() && v.front() == '+';
  if (plus) v.remove_prefix(1);
  if (v.empty() || (plus && v.front() == '-')) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return value;
}

IniStore::IniStore() : impl_(std::make_unique<Impl>()) {}
IniStore::~IniStore() = default;
IniStore::IniStore(IniStore&&) noexcept = default;
IniStore& IniStore::operator=(IniStore&&) noexcept = default;

bool IniStore::load(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.exists()) {
    loadText("");
    return true;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    loadText("");
    return false;
  }
  QByteArray bytes = file.readAll();
  bool ok = file.error() == QFileDevice::NoError;
  loadText(ok ? std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())) : "");
  return ok;
}

void IniStore::loadText(std::string_view text) {
  // Line by line, so that a damaged line does not turn the whole file into Latin-1.
  std::string utf8;
  utf8.reserve(text.size());
  for (std::size_t start = 0; start <= text.size();) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    utf8 += utf8OrLatin1(text.substr(start, end - start));
    utf8 += '\n';
    start = end + 1;
  }
  impl_->ini.Reset();
  // The leading line break keeps SimpleIni from taking a first comment for the file's own
  // comment: every comment then stays with the section or key that follows it.
  impl_->ini.LoadData("\n" + wellFormedLines(utf8, droppedLines_));
  modified_ = false;
}

std::string IniStore::text() const {
  std::string raw;
  impl_->ini.Save(raw, false);
  // SimpleIni separates sections by two blank lines; one is the habit of settings files.
  std::string out;
  out.reserve(raw.size());
  bool lastBlank = true;  // also drops blank lines at the start
  std::size_t start = 0;
  while (start < raw.size()) {
    auto end = raw.find('\n', start);
    if (end == std::string::npos) end = raw.size();
    std::string_view line(raw.data() + start, end - start);
    bool blank = trim(line).empty();
    if (!(blank && lastBlank)) {
      out.append(line);
      out += '\n';
    }
    lastBlank = blank;
    start = end + 1;
  }
  while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n')
    out.pop_back();
  return out;
}

bool IniStore::save(const std::string& path) {
  if (!writeFileSafely(QString::fromStdString(path), QByteArray::fromStdString(text())).isEmpty()) return false;
  modified_ = false;
  return true;
}

bool IniStore::hasSection(std::string_view section) const {
  return impl_->ini.SectionExists(std::string(section).c_str());
}

bool IniStore::hasKey(std::string_view section, std::string_view key) const {
  return value(section, key).has_value();
}

std::optional<std::string> IniStore::value(std::string_view section, std::string_view key) const {
  const char* v = impl_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str());
  if (v == nullptr) return std::nullopt;
  return std::string(v);
}

std::string IniStore::readString(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
  auto v = value(section, key);
  return v ? *v : std::string(fallback);
}

int IniStore::readInt(std::string_view section, std::string_view key, int fallback) const {
  auto v = value(section, key);
  if (!v) return fallback;
  return readIntText(*v).value_or(fallback);
}

bool IniStore::readBool(std::string_view section, std::string_view key, bool fallback) const {
  return readInt(section, key, fallback ? 1 : 0) != 0;
}

void IniStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
  std::string s = oneLine(section), k = oneLine(key), v = oneLine(value);
  const char* old = impl_->ini.GetValue(s.c_str(), k.c_str());
  if (old != nullptr && v == old) return;
  impl_->ini.SetValue(s.c_str(), k.c_str(), v.c_str());
  modified_ = true;
}

void IniStore::writeAll(const IniStore& other) {
  CSimpleIniA::TNamesDepend sections, keys;
  other.impl_->ini.GetAllSections(sections);
  for (const auto& section : sections) {
    other.impl_->ini.GetAllKeys(section.pItem, keys);
    for (const auto& key : keys)
      writeString(section.pItem, key.pItem, other.impl_->ini.GetValue(section.pItem, key.pItem, ""));
  }
}

void IniStore::writeInt(std::string_view section, std::string_view key, int value) {
  writeString(section, key, std::to_string(value));
}

void IniStore::writeBool(std::string_view section, std::string_view key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

}  // namespace velorin
