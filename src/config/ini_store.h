#pragma once
// An INI file held in memory: "[Section]" and "Key=Value" lines, UTF-8, sections and keys
// matched without regard to the case of their ASCII letters. Sections and keys keep the order
// in which they were read or first written, and comments stay where they were.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

class IniStore {
 public:
  IniStore();
  ~IniStore();
  IniStore(IniStore&&) noexcept;
  IniStore& operator=(IniStore&&) noexcept;
  IniStore(const IniStore&) = delete;
  IniStore& operator=(const IniStore&) = delete;

  // Replaces the contents with the file's. A missing file gives an empty store and true; a
  // file that exists but cannot be opened gives an empty store and false.
  bool load(const std::string& path);
  // Replaces the contents with a text. Never fails: lines that are neither a section, a
  // "Key=Value" pair nor a comment are dropped; a line that is not valid UTF-8 is taken as
  // Latin-1 (the encoding of settings files written by Windows programs).
  void loadText(std::string_view text);

  // The text that `save` writes: one blank line between sections, "\n" line ends, no BOM.
  std::string text() const;
  // Writes the file atomically: a temporary file in the same folder, renamed over the old one
  // when complete. False when it could not be written; the old file is then left as it was.
  bool save(const std::string& path);

  bool hasSection(std::string_view section) const;
  bool hasKey(std::string_view section, std::string_view key) const;
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // Read a key; a missing key, or for numbers a value that is not an integer, gives
  // `fallback`. A flag is true when its integer is not 0.
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  int readInt(std::string_view section, std::string_view key, int fallback) const;
  bool readBool(std::string_view section, std::string_view key, bool fallback) const;

  // Set a key, adding the section and the key at the end when new. Line breaks and other
  // control characters in a value become blanks, so a value can never start a new line.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInt(std::string_view section, std::string_view key, int value);
  void writeBool(std::string_view section, std::string_view key, bool value);

  // Whether anything was written since the last load or save.
  bool modified() const { return modified_; }
  // How many lines of the last text loaded were dropped as neither a section, a "Key=Value"
  // pair nor a comment, or held a NUL byte: a damaged file.
  int droppedLines() const { return droppedLines_; }
  // Writes every key of `other` into this store, section by section.
  void writeAll(const IniStore& other);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool modified_ = false;
  int droppedLines_ = 0;
};

// The integer of a trimmed text (optional sign, decimal digits), or nothing when it is not one
// or does not fit an int.
std::optional<int> readIntText(std::string_view text);

}  // namespace velorin
