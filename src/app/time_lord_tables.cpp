/*
 * Turns the time-lord tables into JSON row arrays for the command line. timeLordJson chooses from
 * the technique code which lists to convert, and the helpers map each year or period to one row
 * object, writing each lord as the text from lordKey. Profections give two tables, firdaria gives
 * one plus the chart's diurnal flag, and any other code gets the releasing periods.
 */
#include "app/time_lord_tables.h"

#include <QJsonArray>

namespace velorin {

namespace {

QString lordText(int body) { return QString::fromStdString(lordKey(body)); }

QJsonArray profectionRows(const std::vector<ProfectionYear>& years) {
  QJsonArray rows;
  for (const ProfectionYear& y : years)
    rows.append(QJsonObject{{"age", y.age}, {"start", y.start}, {"end", y.end}, {"sign", y.sign},
                            {"house", y.house}, {"lord", lordText(y.lord)}});
  return rows;
}

QJsonArray monthRows(const std::vector<ProfectionMonth>& months) {
  QJsonArray rows;
  for (const ProfectionMonth& m : months)
    rows.append(QJsonObject{{"month", m.month}, {"start", m.start}, {"end", m.end}, {"sign", m.sign},
                            {"lord", lordText(m.lord)}});
  return rows;
}

QJsonArray firdariaRows(const std::vector<FirdariaPeriod>& periods) {
  QJsonArray rows;
  for (const FirdariaPeriod& p : periods)
    rows.append(QJsonObject{{"level", p.level}, {"lord", lordText(p.lord)}, {"start", p.start}, {"end", p.end}});
  return rows;
}

QJsonArray releasingRows(const std::vector<ReleasingPeriod>& periods) {
  QJsonArray rows;
  for (const ReleasingPeriod& p : periods)
    rows.append(QJsonObject{{"lot", p.lot == ReleasingLot::Fortune ? "fortune" : "spirit"},
                            {"level", p.level},
                            {"sign", p.sign},
                            {"start", p.start},
                            {"end", p.end},
                            {"angle", p.angle ? QJsonValue(p.angle) : QJsonValue()},
                            {"loosing", p.loosing}});
  return rows;
}

}  // namespace

QJsonObject timeLordJson(int code, const TimeLordTables& t) {
  if (code == kProfectionsTechnique)
    return {{"profections", profectionRows(t.profections)}, {"monthlyProfections", monthRows(t.months)}};
  if (code == kFirdariaTechnique) return {{"firdaria", firdariaRows(t.firdaria)}, {"diurnal", t.chart.diurnal}};
  // Any code that is neither profections nor firdaria reaches this line and yields only the
  // releasing table.
  return {{"releasing", releasingRows(t.releasing)}};
}

}  // namespace velorin
