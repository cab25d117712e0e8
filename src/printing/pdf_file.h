#pragma once
// Pages printed into a PDF file go to a scratch file beside it first; only a whole document
// (one that ends with its "%%EOF" mark) replaces the file, so a full disk or a failed page
// leaves the old file as it was.
//
//   QString error;
//   int pages = printToPdfFile(printer, [&](QPrinter& p) { return printPage(p, job); }, &error);
#include <QString>
#include <functional>

class QPrinter;

namespace velorin {

// Runs `print` (which returns the pages it printed) on the printer, its output file name
// pointing at a scratch file beside the file it names, and puts the document in place. The
// pages printed; 0 when nothing was written, with the reason in `error`. A printer that prints
// on paper, not into a file, prints directly.
int printToPdfFile(QPrinter& printer, const std::function<int(QPrinter&)>& print,
                   QString* error = nullptr);

}  // namespace velorin
