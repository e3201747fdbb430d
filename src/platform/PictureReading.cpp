#include "platform/PictureReading.h"

#include "platform/PlatformError.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString CannotReadMessage(const QString& path) {
    return QStringLiteral("Cannot read the picture %1").arg(path);
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

QString NotAFileMessage(const QString& path) {
    return QStringLiteral("%1 is not a file").arg(path);
}

PictureFile ReadPictureFile(const QString& path) {
    // Non-blocking, so that opening a FIFO does not wait for a writer; the type is then checked on
    // what was opened, not on the name, which could be replaced in between.
    const Descriptor file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0)
        throw PlatformError(CannotReadMessage(path));
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        throw PlatformError(CannotReadMessage(path));
    if (!S_ISREG(status.st_mode))
        throw PlatformError(NotAFileMessage(path));
    if (status.st_size > MaxPictureFileBytes)
        throw PlatformError(
            QStringLiteral("The picture %1 is larger than %2 MB; please choose a smaller picture.")
                .arg(path)
                .arg(MaxPictureFileBytes / (1024 * 1024)));

    PictureFile picture;
    picture.bytes.resize(static_cast<qsizetype>(status.st_size));
    qsizetype done = 0;
    while (done < picture.bytes.size()) {
        const ssize_t step = ::read(file.fd, picture.bytes.data() + done, picture.bytes.size() - done);
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            throw PlatformError(CannotReadMessage(path));
        if (step == 0)
            break; // the file shrank while it was read
        done += step;
    }
    picture.bytes.truncate(done);

    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    picture.format = reader.format();
    picture.size = reader.size();
    if (picture.format.isEmpty() || !picture.size.isValid() || picture.size.isEmpty())
        throw PlatformError(CannotReadMessage(path));
    if (picture.size.width() > MaxPictureSide || picture.size.height() > MaxPictureSide)
        throw PlatformError(
            QStringLiteral(
                "The picture %1 is %2 x %3 pixels; pictures of more than %4 pixels a side cannot be used.")
                .arg(path)
                .arg(picture.size.width())
                .arg(picture.size.height())
                .arg(MaxPictureSide));
    return picture;
}

QImage DecodePicture(const PictureFile& file, const QString& path) {
    QByteArray bytes = file.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, file.format);
    QImage picture = reader.read();
    // The header's size was checked; a picture that decodes to another size is damaged.
    if (picture.isNull() || picture.size() != file.size)
        throw PlatformError(CannotReadMessage(path));
    return picture;
}

QImage ReadPicture(const QString& path) {
    return DecodePicture(ReadPictureFile(path), path);
}
