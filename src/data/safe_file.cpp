#include "data/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velorin {

namespace {

// The file a path stands for: a symbolic link's final target, else the path itself.
QString resolved(const QString& path) {
  const QFileInfo info(path);
  return info.isSymLink() ? info.symLinkTarget() : path;
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A new file of a name not taken beside `target`, made as any new file is (0666 under the
// umask); -1 when none can be made.
int makeScratch(const QString& target, QString* name) {
  const QFileInfo info(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = QString("%1/.%2.%3")
                .arg(info.absolutePath(), info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    const int fd =
        ::open(QFile::encodeName(*name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

QString refusedTarget(const QString& path) {
  if (path.isEmpty()) return "missing file name";
  const QFileInfo info(resolved(path));
  if (info.isDir()) return "a folder, not a file: " + path;
  if (!info.exists())
    return QFileInfo(path).isSymLink() ? "not a regular file: " + path : QString();
  if (!info.isFile()) return "not a regular file: " + path;
  // The permission bits as well: the superuser may write a file nobody is meant to write.
  constexpr auto anyWrite =
      QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  if (!info.isWritable() || !(info.permissions() & anyWrite)) return "read-only file: " + path;
  return {};
}

FileBeside::FileBeside(const QString& path) : path_(path), target_(resolved(path)) {
  if (const QString why = refusedTarget(path); !why.isEmpty()) {
    error_ = "cannot write " + path + ": " + why;
    return;
  }
  QString name;
  fd_ = makeScratch(target_, &name);
  if (fd_ < 0) {
    fail(systemError());
    return;
  }
  scratch_ = name;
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
    if (!f.open(QIODevice::ReadOnly) || !f.seek(st.st_size - tail) ||
        !f.read(tail).trimmed().endsWith(ending)) {
      // The writer does not say why it stopped; a disk with no block left is the usual reason.
      struct statvfs disk {};
      const bool full =
          ::statvfs(QFile::encodeName(scratch_).constData(), &disk) == 0 && disk.f_bavail == 0;
      return fail(full ? QString::fromLocal8Bit(std::strerror(ENOSPC))
                       : QString("the file came out incomplete"));
    }
  }
  // The file replaced keeps its permissions.
  struct stat old {};
  if (::stat(QFile::encodeName(target_).constData(), &old) == 0 &&
      ::fchmod(fd_, old.st_mode & 07777) != 0)
    return fail(systemError());
  if (::fsync(fd_) != 0) return fail(systemError());
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return fail(systemError());
  if (std::rename(QFile::encodeName(scratch_).constData(),
                  QFile::encodeName(target_).constData()) != 0)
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
