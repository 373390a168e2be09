/*
 * Makes the run's folders, creates the settings objects from files in one of them, and turns dates
 * and numbers into text. SetupFolders must run before LoadSettings, which hands SettingsFolder to
 * both objects as it makes them.
 */
#include "model/uGlobals.h"

#include "model/uConfig.h"

#include <QDir>
#include <QLocale>
#include <fmt/format.h>

void SetupFolders()
{
    const auto made = [](const char* name) {
        const QString folder = QDir::homePath() + "/Documents/Mireth/Ductora/" + name + '/';
        QDir().mkpath(folder);
        return QDir::toNativeSeparators(folder);
    };
    CacheFolder = made("Cache");
    SettingsFolder = made("Settings");
}

void LoadSettings()
{
    Config = std::make_unique<TConfig>(SettingsFolder, "Config.json");
    Config->Load();
    Installation = std::make_unique<TInstallation>(SettingsFolder);
    Installation->Load();
}

std::string AppFormatSettings::DateText(TTimeLog time)
{
    const TTimeParts parts = UnpackTime(time);
    return time < 1 ? "" : fmt::format("{:04}-{:02}-{:02}", parts.Year, parts.Month, parts.Day);
}

std::string AppFormatSettings::DateTimeText(TTimeLog time)
{
    const TTimeParts parts = UnpackTime(time);
    // The sum is zero when hour, minute and second are all zero, so midnight gives the date alone.
    // A time below 1 gives the empty text through DateText.
    if (time < 1 || parts.Hour + parts.Minute + parts.Second == 0)
        return DateText(time);
    return fmt::format("{} {:02}:{:02}:{:02}", DateText(time), parts.Hour, parts.Minute, parts.Second);
}

std::string DecimalText(double number)
{
    // QString::number writes a point in any locale, so the replacement finds it: 12.50 becomes
    // "12.5", or "12,5" where the system uses a comma.
    return QString::number(number, 'g', 15).replace('.', QLocale().decimalPoint()).toStdString();
}
