#pragma once
// The bodies of the printed pages: the chart page of the chart codes, and the table pages of the
// techniques (local space, transits, lunations, progressions, symbolic and primary directions,
// synastry comparison, midpoints, stars, the return progression and the sensitive points).
namespace velorin {

struct PageContext;

// Whether a print code prints the chart page (wheel and its tables).
bool printsChartPage(int code);
// Whether a print code has a page body of its own; other codes print the header and the title
// band only.
bool hasPageBody(int code);

// Draws the body of the page of the context's print code, with as many sheets as it needs.
void printPageBody(PageContext& p);

}  // namespace velorin
