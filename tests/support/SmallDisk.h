#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A small file system of the test's own, for tests of what happens when a disk is full: a private
// tmpfs mounted in a mount namespace of this test process (and the programs it starts), so nothing
// outside sees it. Mounting needs the right to; without it, a read-only folder stands in (writes
// there fail as well, though for want of permission rather than space) unless the test runs as
// root, whom permissions do not stop: then ready() is false and skipReason() says why.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes = 64 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return m_ready; }
    const QString& skipReason() const { return m_skipReason; }
    // The disk's folder, with a trailing '/'.
    QString path() const;
    QString file(const QString& relativePath) const { return path() + relativePath; }

    // Uses up the space left (or makes the folder read-only): from now on writing fails.
    void fill();

private:
    QTemporaryDir m_dir;
    QString m_mountPoint;
    bool m_ready = false;
    bool m_mounted = false;
    QString m_skipReason;
};

// Uses up the space left on the file system of a folder (a filler file in it).
void FillDisk(const QString& folder);

// Mounts a SmallDisk-like tmpfs of `bytes` over an existing folder after copying its files into it
// (so a program folder's data/ can be filled up in place). Empty when it worked, else why not.
QString MountSmallCopy(const QString& folder, qint64 spareBytes);
// Takes that tmpfs away again; the folder is then as before the mount.
void UnmountSmallCopy(const QString& folder);
