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

TStatus WriteWholeFile(const QString& path, QByteArrayView content, TFileAccess access)
{
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         (access == TFileAccess::Usual || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) &&
                         file.write(content.data(), content.size()) == content.size() &&
                         file.flush() && // commit() alone overlooks a disk that fills up with the last buffer
                         file.commit();
    if (written)
        return {};
    return Refused(
        QString("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()).toStdString());
}
