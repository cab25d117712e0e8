#include "data/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velorin {

namespace {

// The file a path stands for: a symbolic link's final target, else the path itself.
QString resolved(const QString& path) {
  const QFileInfo info(path);
  return info.isSymLink() ? info.symLinkTarget() : path;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The permissions of the file it replaces, else those of a new file under the umask.
mode_t modeFor(const QString& target) {
  struct stat st {};
  if (::stat(QFile::encodeName(target).constData(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

QString refusedTarget(const QString& path) {
  if (path.isEmpty()) return "missing file name";
  const QFileInfo link(path);
  const QFileInfo info(resolved(path));
  if (info.isDir()) return "a folder, not a file: " + path;
  if (!info.exists()) {
    if (link.isSymLink()) return "not a regular file: " + path;  // a link to nothing
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) return "no such folder: " + info.absolutePath();
    return folder.isWritable() ? QString() : "read-only folder: " + info.absolutePath();
  }
  if (!info.isFile()) return "not a regular file: " + path;
  // The new content is renamed into the folder: it must take a file.
  if (!QFileInfo(info.absolutePath()).isWritable()) return "read-only folder: " + info.absolutePath();
  // The permission bits as well: the superuser may write a file nobody is meant to write.
  constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  if (!info.isWritable() || !(info.permissions() & anyWrite)) return "read-only file: " + path;
  return {};
}

FileBeside::FileBeside(const QString& path) : path_(path), target_(resolved(path)) {
  if (const QString why = refusedTarget(path); !why.isEmpty()) {
    error_ = "cannot write " + path + ": " + why;
    return;
  }
  const QFileInfo info(target_);
  QByteArray name = QFile::encodeName(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
  fd_ = ::mkstemp(name.data());
  if (fd_ < 0) {
    fail(systemError());
    return;
  }
  scratch_ = QFile::decodeName(name);
}

FileBeside::~FileBeside() {
  if (fd_ >= 0) ::close(fd_);
  if (!scratch_.isEmpty()) ::unlink(QFile::encodeName(scratch_).constData());
}

QString FileBeside::fail(const QString& reason) {
  if (error_.isEmpty()) error_ = "cannot write " + path_ + ": " + reason;
  return error_;
}

bool FileBeside::write(const QByteArray& bytes) {
  if (fd_ < 0) return false;
  const char* at = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(n < 0 ? systemError() : QString("nothing written"));
      return false;
    }
    at += n;
    left -= n;
    written_ += n;
  }
  return true;
}

QString FileBeside::commit(const QByteArray& ending) {
  if (!error_.isEmpty() || fd_ < 0) return fail("no scratch file");
  // What another writer (the printer) put in the scratch file is checked through its name.
  struct stat st {};
  if (::stat(QFile::encodeName(scratch_).constData(), &st) != 0) return fail(systemError());
  if (written_ > 0 && st.st_size != written_) return fail("the file came out short");
  if (!ending.isEmpty()) {
    QFile f(scratch_);
    const qint64 tail = std::min<qint64>(st.st_size, ending.size() + 64);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(st.st_size - tail) || !f.read(tail).trimmed().endsWith(ending))
      return fail("the file came out incomplete (is the disk full?)");
  }
  if (::fchmod(fd_, modeFor(target_)) != 0 || ::fsync(fd_) != 0) return fail(systemError());
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return fail(systemError());
  if (std::rename(QFile::encodeName(scratch_).constData(), QFile::encodeName(target_).constData()) != 0)
    return fail(systemError());
  scratch_.clear();
  return {};
}

QString writeFileSafely(const QString& path, const QByteArray& bytes) {
  FileBeside out(path);
  if (!out.write(bytes)) return out.error();
  return out.commit();
}

}  // namespace velorin
