#pragma once
// A search that runs on a worker thread while the window stays live: a progress bar moves, a
// cancel button stops it, and `finished` comes on the window's thread when it is done. The
// search is a plain function given the progress to report and the flag to stop at.
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class QProgressBar;

namespace velorin {

struct CalcSettings;

class BackgroundSearch : public QObject {
  Q_OBJECT
 public:
  using Work = std::function<void(const std::function<void(double)>& progress,
                                  const std::atomic<bool>& cancel)>;
  explicit BackgroundSearch(QProgressBar* bar, QObject* parent = nullptr);
  ~BackgroundSearch() override;

  // Starts `work` on a new thread (a search under way is cancelled first). The thread sets the
  // library's data path for itself (the library keeps it, with the sidereal mode and place, per
  // thread) and closes the library's files when it ends.
  void start(const std::string& ephemerisFolder, Work work);
  void cancel();
  bool running() const { return worker_ != nullptr; }

 signals:
  void finished();

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
  QProgressBar* bar_;
  QTimer poll_;
};

}  // namespace velorin
