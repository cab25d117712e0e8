#pragma once
// The printed page of the Jyotish tables: the birth chart (D1) and the Navamsa (D9) as Indian
// charts side by side, the dasha in force at the prediction date with the balance at birth, and
// the ashtakavarga with its sarva row.
namespace velorin {

struct PageContext;

void printVedicPage(PageContext& p);

}  // namespace velorin
