#pragma once
// TaqCNJ, "Arquivos de Grandes Conjunções": the great conjunctions of "GdCj.DB" in the
// conjunctions folder, one row per conjunction with its stored moment, pair, longitude and motion
// mark. Open from start-up to shut-down; the conjunction chart reads its moments from it.
#include <QString>
#include <memory>
#include <vector>

namespace velorin {

class TableFile;

class TaqCNJ {
 public:
  TaqCNJ();
  ~TaqCNJ();
  TaqCNJ(const TaqCNJ&) = delete;
  TaqCNJ& operator=(const TaqCNJ&) = delete;

  // Opens "GdCj.DB" of the folder; false (and lastError) when it is missing or unreadable.
  bool open(const QString& folder);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  QString lastError() const { return error_; }

  // The stored moments ("DJ") of the pair with this key, in ascending order; empty when the
  // module is closed.
  std::vector<double> storedMoments(int pairKey) const;

 private:
  std::unique_ptr<TableFile> file_;
  QString error_;
};

}  // namespace velorin
