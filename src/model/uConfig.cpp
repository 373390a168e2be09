#include "model/uConfig.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/rest/Json.h"

#include <QDir>

#include <algorithm>

namespace {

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

template <class T>
void ReadSettings(T& settings, const std::vector<TKey<T>>& keys, const QString& path)
{
    const std::string json = ReadWholeFile(path).value_or(QByteArray()).toStdString();
    ReadJsonMembers(json, [&](std::string_view name, const TValue& value) {
        const auto key = std::ranges::find(keys, name, &TKey<T>::Name);
        if (key == keys.end())
            return false;
        const auto* text = std::get_if<std::string_view>(&value);
        const auto* number = std::get_if<std::int64_t>(&value);
        if (key->Text) // someone who edits the file may well write the port without quotes
            settings.*key->Text = text ? std::string(*text) : number ? std::to_string(*number) : "";
        else if (number)
            settings.*key->Number = std::int32_t(*number);
        return true;
    });
}

template <class T>
TStatus WriteSettings(const T& settings, const std::vector<TKey<T>>& keys, const QString& path, TFileAccess access)
{
    std::string json;
    for (const TKey<T>& key : keys) {
        json += fmt::format("{}\n\t\"{}\": ", json.empty() ? '{' : ',', key.Name);
        AppendJson(json, key.Text ? TValue(settings.*key.Text) : TValue(std::int64_t(settings.*key.Number)));
    }
    return WriteWholeFile(path, json + "\n}\n", access);
}

QString LayoutPath(const ILayoutOwner& list, const QString& folder)
{
    return folder + list.LayoutName() + ".dat";
}

} // namespace

TConfig::TConfig(const QString& folder, const QString& fileName)
    : Location(folder.toStdString()), FileName(fileName.toStdString())
{
}

void TConfig::Load(const QString& path)
{
    ReadSettings(*this, ConfigKeys, path.isEmpty() ? FilePath() : path);
}

TStatus TConfig::Save(const QString& path) const
{
    return WriteSettings(*this, ConfigKeys, path.isEmpty() ? FilePath() : path, TFileAccess::Usual);
}

QString TConfig::FilePath() const
{
    return Qs(Location + FileName);
}

void TConfig::LoadLayout(ILayoutOwner& list, const QString& folder)
{
    if (const auto layout = ReadWholeFile(LayoutPath(list, folder)))
        list.LoadHeader(*layout);
}

TStatus TConfig::SaveLayout(const ILayoutOwner& list, const QString& folder)
{
    return WriteWholeFile(LayoutPath(list, folder), list.SaveHeader());
}

TInstallation::TInstallation(const QString& folder) : FFolder(folder) {}

void TInstallation::Load()
{
    ReadSettings(*this, InstallationKeys, FilePath());
}

TStatus TInstallation::Save() const
{
    return WriteSettings(*this, InstallationKeys, FilePath(), TFileAccess::OwnerOnly);
}

QString TInstallation::LocalDatabasePath() const
{
    return QDir(FFolder).absoluteFilePath(Qs(LocalDatabase));
}
