// Run by hand: finds every great conjunction of the fifteen pairs among Mars..Pluto on the
// ephemeris and packs the rows of "GdCj.DB" into data/conjunctions/gdcj.tar.xz, from which the
// build makes the table. The same ephemeris gives the same bytes: rows in time order, fixed
// number formats, and a tar without dates or owners.
//   velorin_make_conjunctions [--ephe DIR] [--from YEAR] [--to YEAR] OUTPUT.tar.xz
// Years are astronomical (0 is 1 BC); the default span is the whole range of the ephemeris
// files found in DIR.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "chart/ephemeris.h"
#include "foundations/calendar.h"
#include "techniques/conjunctions.h"

namespace {

bool run(const QString& program, const QStringList& arguments, QTextStream& err) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(program, arguments);
  if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    err << program << " failed\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  QStringList args = app.arguments().mid(1);
  QString ephe = VELORIN_EPHE_DIR, output;
  int fromYear = 0, toYear = 0;
  bool span = false, ok = true;
  for (int i = 0; i < args.size() && ok; ++i) {
    const QString a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--ephe" && hasValue) ephe = args[++i];
    else if (a == "--from" && hasValue) fromYear = args[++i].toInt(&ok), span = true;
    else if (a == "--to" && hasValue) toYear = args[++i].toInt(&ok), span = true;
    else if (!a.startsWith("--") && output.isEmpty()) output = a;
    else ok = false;
  }
  if (!ok || output.isEmpty()) {
    err << "usage: velorin_make_conjunctions [--ephe DIR] [--from YEAR] [--to YEAR] OUTPUT.tar.xz\n";
    return 2;
  }
  velorin::setEphemerisPath(ephe.toStdString());
  velorin::findEphemerisRange(ephe.toStdString());
  double from = velorin::ephemerisRange().first, to = velorin::ephemerisRange().last;
  if (span) {
    from = velorin::julianDayAt0h(1, 1, velorin::historicalYear(fromYear));
    to = velorin::julianDayAt0h(1, 1, velorin::historicalYear(toYear));
  }

  const auto found = velorin::findAllConjunctions(from, to, velorin::conjunctionFlags());
  velorin::closeEphemeris();

  QTemporaryDir work;
  QFile tsv(work.filePath("GdCj.tsv"));
  if (!work.isValid() || !tsv.open(QIODevice::WriteOnly)) {
    err << "cannot write a temporary file\n";
    return 1;
  }
  // "DJ" is the moment plus the table's offset; "Pl" 255 minus the pair key.
  QByteArray text = "DJ\tPl\tLong\tMovim\n";
  char line[96];
  for (const velorin::Conjunction& c : found) {
    std::snprintf(line, sizeof line, "%.6f\t%d\t%.6f\t%c\n", c.jdUT + velorin::kStoredMomentOffset,
                  velorin::storedPair(velorin::pairKey(c.first, c.second)), c.longitude,
                  velorin::motionMark(c));
    text += line;
  }
  tsv.write(text);
  tsv.close();

  const QString tar = work.filePath("gdcj.tar");
  if (!run("tar", {"--sort=name", "--mtime=@0", "--owner=0", "--group=0", "--numeric-owner",
                   "--mode=a=r,u+w", "-C", work.path(), "-cf", tar, "GdCj.tsv"}, err) ||
      !run("xz", {"-9", "-e", "-T1", "-f", tar}, err))
    return 1;
  QFile::remove(output);
  if (!QFile::copy(tar + ".xz", output)) {
    err << "cannot write " << output << "\n";
    return 1;
  }
  err << found.size() << " conjunctions\n";
  return 0;
}
