#pragma once
// Every file the program writes (pictures, pages, exports, settings) goes through here: the
// content goes to a temporary file beside the target, is checked, flushed to the disk and
// renamed over the target. A write that fails, a full disk included, leaves the old file as
// it was and says why.
//
//   if (QString why = refusedTarget(path); !why.isEmpty()) refuse(why);   // before any work
//   if (QString error = writeFileSafely(path, bytes); !error.isEmpty()) fail(error);
//
// A writer that wants a file name of its own (the PDF printer) writes the scratch file:
//
//   FileBeside out(path);
//   printer.setOutputFileName(out.scratchPath());  ...print...
//   QString error = out.commit("%%EOF");            // a PDF is whole when it ends so
#include <QByteArray>
#include <QString>

namespace velorin {

// Why a path cannot take a file, in words for the user ("not a regular file: /dev/null",
// "read-only file: notes.csv", "a folder, not a file: /tmp"); empty when it is a regular file
// that may be written or a new name. A special file (a device, a FIFO, a socket) is never
// replaced by a regular one. A folder that is missing or cannot be written shows when the
// file is made ("cannot write F: No such file or directory").
QString refusedTarget(const QString& path);

// A temporary file beside a target, removed unless committed. A symbolic link keeps pointing
// at the file it names, which gets the new content; the file keeps its permissions.
class FileBeside {
 public:
  explicit FileBeside(const QString& path);
  ~FileBeside();
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  // Why the scratch file could not be made (the target refused, the folder full); empty when
  // it is ready.
  const QString& error() const { return error_; }
  const QString& scratchPath() const { return scratch_; }
  // Appends bytes to the scratch file; false (and error) when they do not all go in.
  bool write(const QByteArray& bytes);
  // Checks that the scratch file ends with `ending` (when given) and holds every byte written
  // through write(), flushes it to the disk and renames it over the target. The reason of a
  // failure ("cannot write F: No space left on device"), empty when done.
  QString commit(const QByteArray& ending = {});

 private:
  QString fail(const QString& reason);

  QString path_, target_, scratch_, error_;
  int fd_ = -1;
  qint64 written_ = 0;
};

// Writes the bytes as the file's whole new content through a FileBeside; the reason when it
// could not, empty when done.
QString writeFileSafely(const QString& path, const QByteArray& bytes);

}  // namespace velorin
