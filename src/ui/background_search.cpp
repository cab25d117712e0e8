#include "ui/background_search.h"

#include <QProgressBar>

#include "chart/ephemeris.h"

namespace velorin {

struct BackgroundSearch::Worker {
  std::thread thread;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::atomic<double> progress{0};
};

BackgroundSearch::BackgroundSearch(QProgressBar* bar, QObject* parent) : QObject(parent), bar_(bar) {
  bar_->setRange(0, 1000);
  bar_->hide();
  poll_.setInterval(50);
  connect(&poll_, &QTimer::timeout, this, [this] {
    if (!worker_) return;
    bar_->setValue(static_cast<int>(worker_->progress.load() * 1000));
    if (!worker_->done.load()) return;
    worker_->thread.join();
    worker_.reset();
    poll_.stop();
    bar_->hide();
    emit finished();
  });
}

BackgroundSearch::~BackgroundSearch() { cancel(); }

void BackgroundSearch::start(const std::string& ephemerisFolder, Work work) {
  cancel();
  worker_ = std::make_unique<Worker>();
  Worker* w = worker_.get();
  w->thread = std::thread([w, ephemerisFolder, work = std::move(work)] {
    // The library's path for this thread only (the process environment is the window thread's),
    // and its files and tables closed when the search ends, so that searches do not pile them up.
    setThreadEphemerisPath(ephemerisFolder);
    work([w](double p) { w->progress = p; }, w->cancel);
    closeEphemeris();
    w->done = true;
  });
  bar_->setValue(0);
  bar_->show();
  poll_.start();
}

void BackgroundSearch::cancel() {
  if (!worker_) return;
  worker_->cancel = true;
  worker_->thread.join();
  worker_.reset();
  poll_.stop();
  bar_->hide();
}

}  // namespace velorin
