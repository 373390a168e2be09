// The files of the settings folder: the user's settings, the installation's, and the lists' column layouts.
// A settings file is read up to its first fault, such as a key that is not one of ours. LoadStatus then names the file
// and the fault, and Save refuses.
#pragma once

#include "platform/base/Result.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A list whose columns are remembered between runs.
class ILayoutOwner {
public:
    virtual ~ILayoutOwner() = default;

    virtual QString LayoutName() const = 0;
    virtual QByteArray SaveHeader() const = 0;
    // Something that SaveHeader did not write changes nothing.
    virtual void LoadHeader(const QByteArray& layout) = 0;
};

class TConfig {
public:
    // Folders end with a separator.
    TConfig(const QString& folder, const QString& fileName);

    // An empty path means the usual file.
    void Load(const QString& path = {});
    const TStatus& LoadStatus() const { return FLoadStatus; }
    TStatus Save(const QString& path = {}) const;
    QString FilePath() const;

    // A missing or unreadable layout leaves the list as it is.
    static TStatus LoadLayout(ILayoutOwner& list, const QString& folder);
    static TStatus SaveLayout(const ILayoutOwner& list, const QString& folder);

    std::string LastUser;
    std::string Server;
    std::string Port;
    std::string Location; // the file says where it is saved
    std::string FileName;
    std::int32_t StockDocWidth = 0; // kept for other readers of the file

private:
    TStatus FLoadStatus;
};

// What an administrator sets once. Only its owner can read the file, since it holds a password.
class TInstallation {
public:
    explicit TInstallation(const QString& folder);

    void Load();
    const TStatus& LoadStatus() const { return FLoadStatus; }
    TStatus Save() const;
    QString FilePath() const { return FFolder + "Installation.json"; }

    // LocalDatabase, which may be relative to the settings folder.
    QString LocalDatabasePath() const;

    std::string UpdateLocation;
    std::string InitialPassword;
    std::string LocalDatabase;

private:
    QString FFolder;
    TStatus FLoadStatus;
};

inline std::unique_ptr<TConfig> Config;
inline std::unique_ptr<TInstallation> Installation;

// Fails unless each of the two files was read to its end or is missing.
TStatus SettingsStatus();
