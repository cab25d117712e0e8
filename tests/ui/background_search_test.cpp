// Searches on the worker thread, many times over: each closes what the library opened for it, so
// that the window can search all day without running out of files.
#include "ui/background_search.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTest>
#include <filesystem>
#include <iterator>

#include "chart/ephemeris.h"
#include "foundations/calendar.h"

namespace velorin {
namespace {

std::size_t openFiles() {
  const std::filesystem::directory_iterator fds("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(fds, std::filesystem::directory_iterator{}));
}

TEST(BackgroundSearch, ThreeHundredSearchesLeaveNoFilesOpen) {
  QProgressBar bar;
  BackgroundSearch search(&bar);
  const double jd = julianDayOf("+13.12.2026", "00:00:00", "00.00 GMT");
  auto once = [&](int i) {
    double found = 0;
    // Each search reads the planets' and the Moon's files, as an event search does.
    search.start(VELORIN_EPHE_DIR, [&found, jd, i](const auto&, const auto&) {
      const std::int32_t flags = calcFlags(CalcSettings{});
      found = longitude(jd + i, flags, 2) + longitude(jd + i, flags, 5);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !search.running(); }, 10000)) << i;
    EXPECT_NE(found, 0) << i;
  };
  once(0);  // the first opens what stays open for good (the window thread's own files)
  const std::size_t before = openFiles();
  for (int i = 1; i <= 300; ++i) once(i);
  EXPECT_LE(openFiles(), before + 2);
}

}  // namespace
}  // namespace velorin
