#include "shell/uUpdate.h"

#include "shell/HttpDownloader.h"
#include "shell/UpdateInfo.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

void ShowUpdateInfo(const TVersRec& current, const TVersRec& announced)
{
    ShowMessage(nullptr, Format("New version found.\r\nYour version = %s\r\nNew version = %s\r\n"
                                "\r\nNew version will be downloaded and\r\nthe Setup will begin",
                                current.Text(), announced.Text()));
}

// Gives the setup's path once it is there and verified.
std::optional<QString> DownloadSetup(const std::string& updateLocation, const TUpdateInfo& info)
{
    if (info.SetupFileName.empty())
        return std::nullopt;
    if (!IsPlainFileName(info.SetupFileName)) {
        ShowError(nullptr,
                  Format("The update was not downloaded: \"%s\" is not a plain file name.", info.SetupFileName));
        return std::nullopt;
    }

    // Fresh and private, so that nobody can swap the file between the check and its start.
    QTemporaryDir folder(QDir::temp().filePath("Ductora"));
    if (!folder.isValid()) {
        ShowError(nullptr, "The update was not downloaded: " + folder.errorString());
        return std::nullopt;
    }
    folder.setAutoRemove(false);
    const QString path = folder.filePath(Qs(info.SetupFileName));
    const TStatus downloaded =
        DownloadFile("Downloading New Setup", SetupAddress(updateLocation, info.SetupFileName), path);
    if (!downloaded)
        ShowError(nullptr, Qs(downloaded.Failure().Message));
    const bool verified = downloaded && !info.SetupChecksum.empty() && FileSha256(path) == info.SetupChecksum;
    return verified ? std::optional(path) : std::nullopt;
}

void RunSetup(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!QProcess::startDetached(path, {}))
        ShowError(nullptr, QString("The setup \"%1\" could not be started.").arg(QDir::toNativeSeparators(path)));
}

} // namespace

bool OfferUpdate(const std::string& updateLocation, const TVersRec& currentVersion)
{
    const std::optional<TUpdateInfo> info = CheckForUpdate(updateLocation, currentVersion);
    if (!info)
        return false;
    ShowUpdateInfo(currentVersion, info->NewVersion);
    const std::optional<QString> setup = DownloadSetup(updateLocation, *info);
    if (setup)
        RunSetup(*setup);
    return setup.has_value();
}
