/*
 * Prints into a PDF by way of a scratch file beside the file the user chose, so that file is only
 * replaced once pages were actually printed.
 */
#include "printing/pdf_file.h"

#include <QPrinter>

#include "data/safe_file.h"

namespace velorin {

int printToPdfFile(QPrinter& printer, const std::function<int(QPrinter&)>& print, QString* error) {
  const QString file = printer.outputFileName();
  if (file.isEmpty() || printer.outputFormat() != QPrinter::PdfFormat) return print(printer);
  FileBeside out(file);
  int pages = 0;
  if (out.error().isEmpty()) {
    printer.setOutputFileName(out.scratchPath());
    pages = print(printer);
    printer.setOutputFileName(file);  // the file the user chose, for the next job and messages
  }
  QString why = out.error();
  if (why.isEmpty() && pages <= 0) why = "cannot write " + file + ": nothing was printed";
  // This line is reached only when the scratch file opened and at least one page printed. Any
  // reason commit returns sets the page count to zero below.
  if (why.isEmpty()) why = out.commit("%%EOF");
  if (!why.isEmpty()) pages = 0;
  if (error) *error = why;
  return pages;
}

}  // namespace velorin
