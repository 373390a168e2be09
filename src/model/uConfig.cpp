/*
 * Reads and writes two settings files as JSON, one for TConfig and one for TInstallation, and
 * stores the column layouts of lists. A table of keys ties each JSON name to a member, and the
 * same templates serve both types through these tables. Load keeps its outcome in FLoadStatus, and
 * Save refuses to write while that is a failure, so a file that could not be understood is not
 * overwritten.
 */
#include "model/uConfig.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/rest/Json.h"

#include <QDir>

#include <algorithm>
#include <set>

namespace {

// One key of a settings file. Exactly one of the two member pointers must be set, since Assign and
// WriteSettings take Number whenever Text is null.
template <class T>
struct TKey {
    std::string_view Name;
    std::string T::*Text = nullptr;
    std::int32_t T::*Number = nullptr;
};

const std::vector<TKey<TConfig>> ConfigKeys = {
    {"LastUser", &TConfig::LastUser}, {"Server", &TConfig::Server},
    {"Port", &TConfig::Port},         {"Location", &TConfig::Location},
    {"FileName", &TConfig::FileName}, {"StockDocWidth", nullptr, &TConfig::StockDocWidth},
};

const std::vector<TKey<TInstallation>> InstallationKeys = {
    {"UpdateLocation", &TInstallation::UpdateLocation},
    {"InitialPassword", &TInstallation::InitialPassword},
    {"LocalDatabase", &TInstallation::LocalDatabase},
};

// False for a value that the key cannot hold.
template <class T>
bool Assign(T& settings, const TKey<T>& key, const TValue& value)
{
    const auto* text = std::get_if<std::string_view>(&value);
    const auto* number = std::get_if<std::int64_t>(&value);
    // A port written as 8080 is thus stored as the text "8080". The reverse does not hold: a
    // quoted number is refused for a numeric key.
    if (key.Text && (text || number)) // someone who edits the file may well write the port without quotes
        settings.*key.Text = text ? std::string(*text) : std::to_string(*number);
    else if (number && std::in_range<std::int32_t>(*number))
        settings.*key.Number = std::int32_t(*number);
    else
        return std::holds_alternative<std::monostate>(value);
    return true;
}

template <class T>
TStatus ReadMembers(T& settings, const std::vector<TKey<T>>& keys, const std::string& json)
{
    std::set<std::string_view> seen;
    TStatus once; // the later value counts, though it may well be the blank one that the user overlooked
    const TStatus read = ReadJsonMembers(json, [&](std::string_view name, const TValue& value) -> TStatus {
        const auto key = std::ranges::find(keys, name, &TKey<T>::Name);
        if (key == keys.end())
            return Refused(fmt::format("\"{}\" is not a known key", name));
        if (!Assign(settings, *key, value))
            return Refused(fmt::format("\"{}\" cannot have this value", name));
        // The set keeps the name from the key table, which outlives the reading.
        if (!seen.insert(key->Name).second)
            once = Refused(fmt::format("\"{}\" is there twice", name));
        return {};
    });
    // A failure of the reading itself takes precedence over a key given twice. Members assigned
    // before a failure keep their new values.
    return read ? once : read;
}

template <class T>
TStatus ReadSettings(T& settings, const std::vector<TKey<T>>& keys, const QString& path)
{
    QFile file(path);
    // A missing file is no error and leaves the defaults. A link whose target is missing also
    // counts as not existing, so it is told apart here and goes on to the check.
    if (!file.exists() && file.symLinkTarget().isEmpty())
        return {};
    TStatus read = CheckOrdinaryFile(path);
    if (read) {
        read = file.open(QIODevice::ReadOnly) ? ReadMembers(settings, keys, file.readAll().toStdString())
                                              : Refused(file.errorString().toStdString());
    }
    if (read)
        return {};
    return Refused(fmt::format("The settings file {} cannot be read: {}.", path.toStdString(), read.Failure().Message));
}

template <class T>
TStatus WriteSettings(const T& settings, const std::vector<TKey<T>>& keys, const QString& path, TFileAccess access)
{
    // What was not read would be lost. The file may also have been edited since it was loaded.
    T scratch = settings;
    // The second read only tests whether the file is still readable. Its values land in scratch
    // and are dropped; the settings in memory are what gets written.
    if (TStatus read = settings.LoadStatus() ? ReadSettings(scratch, keys, path) : settings.LoadStatus(); !read)
        return Refused(read.Failure().Message + " The settings were not saved.");

    std::string json;
    for (const TKey<T>& key : keys) {
        // The first key opens the object and each later one is preceded by a comma, so the order
        // of the key table is the order in the file.
        json += fmt::format("{}\n\t\"{}\": ", json.empty() ? '{' : ',', key.Name);
        AppendJson(json, key.Text ? TValue(settings.*key.Text) : TValue(std::int64_t(settings.*key.Number)));
    }
    return WriteWholeFile(path, json + "\n}\n", access);
}

QString LayoutPath(const ILayoutOwner& list, const QString& folder)
{
    // No separator is added, so the folder must end in one.
    return folder + list.LayoutName() + ".dat";
}

} // namespace

TConfig::TConfig(const QString& folder, const QString& fileName)
    : Location(folder.toStdString()), FileName(fileName.toStdString())
{
}

void TConfig::Load(const QString& path)
{
    // Location and FileName are keys themselves, so reading may change what FilePath gives from
    // then on.
    FLoadStatus = ReadSettings(*this, ConfigKeys, path.isEmpty() ? FilePath() : path);
}

TStatus TConfig::Save(const QString& path) const
{
    return WriteSettings(*this, ConfigKeys, path.isEmpty() ? FilePath() : path, TFileAccess::Usual);
}

QString TConfig::FilePath() const
{
    return Qs(Location + FileName);
}

TStatus TConfig::LoadLayout(ILayoutOwner& list, const QString& folder)
{
    const QString path = LayoutPath(list, folder);
    if (TStatus ordinary = CheckOrdinaryFile(path); !ordinary)
        return Refused("The columns' layout was not read: " + ordinary.Failure().Message);
    // If the file cannot be read, the list keeps the layout it has and the result is still a
    // success.
    if (const auto layout = ReadWholeFile(path))
        list.LoadHeader(*layout);
    return {};
}

TStatus TConfig::SaveLayout(const ILayoutOwner& list, const QString& folder)
{
    return WriteWholeFile(LayoutPath(list, folder), list.SaveHeader());
}

TInstallation::TInstallation(const QString& folder) : FFolder(folder) {}

void TInstallation::Load()
{
    FLoadStatus = ReadSettings(*this, InstallationKeys, FilePath());
}

TStatus TInstallation::Save() const
{
    // This file holds InitialPassword, hence the narrower access than for TConfig.
    return WriteSettings(*this, InstallationKeys, FilePath(), TFileAccess::OwnerOnly);
}

QString TInstallation::LocalDatabasePath() const
{
    // A relative LocalDatabase is taken from the installation's folder; an absolute one is used
    // unchanged.
    return QDir(FFolder).absoluteFilePath(Qs(LocalDatabase));
}

TStatus SettingsStatus()
{
    // The failure of Config comes first; that of Installation shows only once Config has loaded.
    return Config->LoadStatus() ? Installation->LoadStatus() : Config->LoadStatus();
}
