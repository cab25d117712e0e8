#pragma once
// The time lords' tables as the command line gives them: rows of JSON by table name.
#include <QJsonObject>

#include "techniques/time_lords.h"

namespace velorin {

// The tables of technique `code` (profections, firdaria or releasing).
QJsonObject timeLordJson(int code, const TimeLordTables& tables);

}  // namespace velorin
