/*
 * Gives tests a disk that can be filled. This is a tmpfs mounted in a private mount namespace, or
 * a folder made read-only when mounting fails and the process is not root. The namespace is made
 * once per process and shared by every mount made here. SmallDisk mounts over its own temporary
 * folder. MountSmallCopy mounts over an existing folder after saving its files, then copies them
 * back in. FillDisk writes a filler file until the file system refuses more.
 */
#include "support/SmallDisk.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Moves this process into a mount namespace of its own, once; mounts made there stay private.
QString PrivateMountNamespace() {
    // The static lambda runs on the first call only, so unshare happens once and every later call
    // returns the same error, or an empty text.
    static const QString error = []() -> QString {
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("cannot make a private mount namespace: %1").arg(strerror(errno));
        // Marking / recursively private keeps the mounts made below from propagating back into the
        // namespace the process came from.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("cannot make the mounts private: %1").arg(strerror(errno));
        return {};
    }();
    return error;
}

QString MountTmpfs(const QString& folder, qint64 bytes) {
    if (const QString error = PrivateMountNamespace(); !error.isEmpty())
        return error;
    // Size is given in bytes, e.g. "size=65536,mode=0755" for the default 64 KiB.
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0)
        return QStringLiteral("cannot mount a tmpfs: %1").arg(strerror(errno));
    return {};
}

qint64 FolderSize(const QString& folder) {
    qint64 size = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        // Each file is rounded up to whole 4096-byte pages: a 5000-byte file counts as 8192, and
        // an empty one as 0.
        size += (it.fileInfo().size() + 4095) / 4096 * 4096;
    }
    return size;
}

} // namespace

SmallDisk::SmallDisk(qint64 bytes) {
    m_mountPoint = m_dir.path();
    const QString error = MountTmpfs(m_mountPoint, bytes);
    if (error.isEmpty()) {
        m_mounted = m_ready = true;
    } else if (::geteuid() != 0) {
        m_ready = true; // fill() makes the folder read-only instead
    } else {
        // As root, a read-only folder would not make writes fail, so neither fallback works:
        // ready() stays false and the reason gives both failures.
        m_skipReason = error + QStringLiteral(", and a read-only folder does not stop root");
    }
}

SmallDisk::~SmallDisk() {
    // A lazy detach unmounts even while a file there is still open. Otherwise write permission is
    // given back so that QTemporaryDir can remove the folder after this body.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
    else
        QFile::setPermissions(m_mountPoint, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString SmallDisk::path() const {
    return m_mountPoint + u'/';
}

void SmallDisk::fill() {
    if (m_mounted)
        FillDisk(m_mountPoint);
    else
        QFile::setPermissions(m_mountPoint, QFile::ReadOwner | QFile::ExeOwner);
}

void FillDisk(const QString& folder) {
    const QByteArray filler = QFile::encodeName(folder + QStringLiteral("/filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // Once a write of a given size fails, the size halves: 4096, 2048, down to 1 byte. This fills
    // the last partial page as well.
    const QByteArray block(4096, 'f');
    for (int size = 4096; size > 0; size /= 2) // whole pages, then the last part of one
        while (::write(fd, block.constData(), size) > 0) {
        }
    ::close(fd);
}

QString MountSmallCopy(const QString& folder, qint64 spareBytes) {
    // The files are saved first because the mount hides what the folder held; the saved copy goes
    // away when saved leaves scope.
    QTemporaryDir saved;
    if (!CopyFolder(folder, saved.path()))
        return QStringLiteral("cannot copy %1").arg(folder);
    // The size is measured before the mount, from the folder's real files. For example, two
    // 100-byte files plus 4096 spare bytes give 12288.
    if (const QString error = MountTmpfs(folder, FolderSize(folder) + spareBytes); !error.isEmpty())
        return error;
    if (!CopyFolder(saved.path(), folder))
        return QStringLiteral("cannot copy into the small disk");
    return {};
}

void UnmountSmallCopy(const QString& folder) {
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}
