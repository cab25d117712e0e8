/*
 * Turns the timeline's computed periods, retrograde shadows and next event into arrays of JSON
 * objects, one object per item. A period carries its passes as a nested array. The next event is
 * passed on to the transit or sky-event row builders, so it has the same shape as the rows those
 * lists produce.
 */
#include "app/timeline_tables.h"

#include <QJsonObject>

#include "app/technique_tables.h"

namespace velorin {

QJsonArray timelinePeriodRows(const std::vector<TimelinePeriod>& periods) {
  // An absent moment becomes JSON null rather than a number, so a period whose entry into or exit
  // from orb falls outside the span still keeps both keys.
  auto moment = [](const std::optional<double>& jd) { return jd ? QJsonValue(*jd) : QJsonValue(); };
  QJsonArray rows;
  for (const TimelinePeriod& p : periods) {
    QJsonArray passes;
    // Each pass is marked "R" when retrograde and "D" otherwise.
    for (const TimelinePass& pass : p.passes) passes.append(QJsonObject{{"jdUT", pass.jdUT}, {"motion", pass.retrograde ? "R" : "D"}});
    rows.append(QJsonObject{{"technique", timelineTechniqueName(p.technique)},
                            {"body", p.body},
                            {"natal", p.natal},
                            {"aspect", p.aspect},
                            {"orb", p.orb},
                            {"entersOrb", moment(p.entersOrb)},
                            {"leavesOrb", moment(p.leavesOrb)},
                            {"passes", passes}});
  }
  return rows;
}

QJsonArray shadowRows(const std::vector<RetrogradeShadow>& shadows) {
  QJsonArray rows;
  for (const RetrogradeShadow& s : shadows)
    rows.append(QJsonObject{{"body", s.body},
                            {"shadowBegins", s.shadowBegins},
                            {"retrograde", s.retrograde},
                            {"direct", s.direct},
                            {"shadowEnds", s.shadowEnds}});
  return rows;
}

QJsonArray nextEventRows(const NextEvent& event, const PlaceClock& clock) {
  // The transit is checked first, so an event holding both gives only the transit row, and one
  // holding neither gives an empty array.
  if (event.transit) return exactTransitRows({*event.transit}, clock);
  if (event.sky) return skyEventRows({*event.sky}, clock);
  return {};
}

}  // namespace velorin
