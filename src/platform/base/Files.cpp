#include "platform/base/Files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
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

TStatus WriteWholeFile(const QString& path, QByteArrayView content, TFileAccess access)
{
    QSaveFile file(path);
    // Unbuffered, since commit() overlooks a disk that fills up with the last buffer.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         (access == TFileAccess::Usual || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) &&
                         WriteAll(file, content) && file.commit();
    if (written)
        return {};
    return Refused(
        QString("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()).toStdString());
}
