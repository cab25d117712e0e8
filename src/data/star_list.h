#pragma once
// The list of fixed stars the stars tab shows ("fixed_stars.tsv" of the files folder): each star
// by its catalogue designation, with its traditional name in the seven interface languages.
#include <QString>
#include <vector>

#include "techniques/midpoints_harmonics_stars.h"

namespace velorin {

// The stars in the file's order, named in `language` (0 pt-BR, 1 en, 2 fr, 3 es, 4 pt-PT, 5 it,
// 6 de; the English name where a cell is empty); empty when the file cannot be read.
std::vector<StarEntry> loadStarList(const QString& file, int language);

}  // namespace velorin
