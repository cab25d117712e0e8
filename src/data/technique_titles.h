#pragma once
// The title of a computed chart or table, by technique code, built from language-table keys.
#include <QString>
#include <span>

#include "chart/chart_record.h"

#include "data/language.h"

namespace velorin {

// What the title of a technique needs besides its code; only the fields of that code are read.
struct TechniqueTitleParts {
  int code = 1;
  int harmonic = 0;     // 3: the harmonic number
  int returnBody = 1;   // 20: the return body 1..7 (Sun..Saturn)
  int tableKind = 4;    // 40: 4 beauty, 5 strength, 6 growth, 10 hair removal
  int direction = 1;    // 53..56: 1 direct, else converse
  int phase = 0;        // 100: 0 new Moon, 1 first quarter, 2 full Moon, 3 last quarter
  int ingressBody = 1;  // 101: 1 the Sun, 2 the Moon
  int ingressSign = 1;  // 101: the sign entered, 1..12
  int pairKey = 0;      // 103: 16 x the first body + the second (0 when no second body)
};

// The parts that a chart's own technique parameters give: the return body, the Moon phase, the
// ingress body and sign, the conjunction pair.
void setChartParts(TechniqueTitleParts& parts, const ChartRecord& chart);

// The title; empty for codes without one.
QString techniqueTitle(const LanguageTable& texts, const TechniqueTitleParts& parts);

// Every key that techniqueTitle() can look up.
std::span<const char* const> techniqueTitleKeys();

}  // namespace velorin
