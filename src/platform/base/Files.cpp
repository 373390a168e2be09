#include "platform/base/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

TStatus CheckOrdinaryFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return {};
    return Refused(QString("\"%1\" is %2, not a file")
                       .arg(QDir::toNativeSeparators(path), info.isDir() ? "a folder" : "a named pipe or a device")
                       .toStdString());
}

std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!CheckOrdinaryFile(path) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// A write that fills the disk only comes up short. It is the next one that fails with the system's reason.
static bool WriteAll(QSaveFile& file, QByteArrayView content)
{
    while (!content.empty()) {
        const qint64 written = file.write(content.data(), content.size());
        if (written <= 0)
            return false;
        content = content.sliced(written);
    }
    return true;
}

static TStatus FailureAt(const QString& path, const QString& reason)
{
    return Refused(QString("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

// QSaveFile refuses an existing file that it may not write with a text of its own, and decides that with the rights of
// the real user. Opening the file for appending, which changes nothing in it, asks with the rights that the write
// itself has, and gives the system's reason, as a folder that may not be written does.
static TStatus CheckWritable(const QString& path)
{
    QFile file(path);
    if (!file.exists() || file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return {};
    return FailureAt(path, file.errorString());
}

TStatus WriteWholeFile(const QString& path, QByteArrayView content, TFileAccess access)
{
    if (TStatus ordinary = CheckOrdinaryFile(path); !ordinary)
        return ordinary;
    if (TStatus writable = CheckWritable(path); !writable)
        return writable;
    QSaveFile file(path);
    // Unbuffered, since commit() overlooks a disk that fills up with the last buffer.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         (access == TFileAccess::Usual || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) &&
                         WriteAll(file, content) && file.commit();
    if (written)
        return {};
    return FailureAt(path, file.errorString());
}
