#include "shell/UpdateInfo.h"

#include "platform/base/Text.h"
#include "platform/rest/HttpsGet.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <map>

namespace {

constexpr size_t LargestInfo = 1 << 20;

std::string Below(const std::string& location, const std::string& path)
{
    return location + (location.ends_with('/') ? "" : "/") + path;
}

// The values by "[SECTION]KEY", in upper case.
std::map<std::string, std::string> ReadIni(std::string_view ini)
{
    if (ini.starts_with("\xEF\xBB\xBF"))
        ini.remove_prefix(3);
    std::map<std::string, std::string> values;
    std::string section;
    for (const std::string& line : Split(ini, "\r\n")) {
        if (Trimmed(line).starts_with('['))
            section = Trimmed(line);
        else if (const size_t equals = line.find('='); equals != line.npos)
            values.emplace(UpperAscii(section + Trimmed(line.substr(0, equals))), Trimmed(line.substr(equals + 1)));
    }
    return values;
}

} // namespace

std::optional<TUpdateInfo> CheckForUpdate(const std::string& updateLocation, const TVersRec& currentVersion)
{
    std::string ini;
    const TDownload download{
        .Address = Below(updateLocation, "WebUpdates/.UpdateInfo/DuctoraVersion.ini"),
        .TimeLimit = std::chrono::seconds(4),
        .Receive = [&](std::string_view block, std::int64_t) { return (ini += block).size() <= LargestInfo; }};
    if (updateLocation.empty() || !HttpsGet(download))
        return std::nullopt;

    auto values = ReadIni(ini);
    const auto text = [&](const std::string& key) { return values[UpperAscii(key)]; };
    const auto number = [&](const std::string& key) { return Qs(text("[VersInfo]" + key)).toInt(); };
    const TUpdateInfo info{{number("Major"), number("Minor"), number("Revision"), number("Build")},
                           text("[Win64]FileName"),
                           text("[Win64]Checksum")};
    return info.NewVersion.Revision > currentVersion.Revision ? std::optional(info) : std::nullopt;
}

std::string SetupAddress(const std::string& updateLocation, const std::string& setupFileName)
{
    return Below(updateLocation, "WebUpdates/Ductora/" + QUrl::toPercentEncoding(Qs(setupFileName)).toStdString());
}

bool IsPlainFileName(const std::string& name)
{
    static const QRegularExpression plain(R"(\A[^\x00-\x1f/\\:*?"<>|]*[^\x00-\x20/\\:*?"<>|.]\z)");
    return plain.match(Qs(name)).hasMatch();
}

std::string FileSha256(const QString& fileName)
{
    QFile file(fileName);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result().toHex().toStdString() : "";
}
