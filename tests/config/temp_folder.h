#pragma once
// A temporary folder for a test, removed with everything in it when the test ends.
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velorin::testing {

class TempFolder {
 public:
  // The folder, ending with "/".
  std::string path() const { return dir_.path().toStdString() + "/"; }
  std::string file(const std::string& name) const { return path() + name; }

  void write(const std::string& name, const std::string& content) const {
    std::ofstream(file(name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) const { return readFile(file(name)); }

  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace velorin::testing
