// ductora-setup: gives someone who has no record server a local database to start with. Does nothing a second time.

#include "model/Connection.h"
#include "model/Model.Users.h"
#include "model/uConfig.h"
#include "model/uGlobals.h"
#include "platform/os/Os.h"
#include "sample/SiteGenerator.h"
#include "server/Database.h"
#include "server/RecordStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr char AdminName[] = "admin";

// Sixteen characters, each drawn evenly from the 50 below by the system's own generator.
std::string RandomPassword()
{
    constexpr std::string_view unmistakable = "abcdefghijkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY34679";
    std::string password(16, ' ');
    for (char& c : password)
        c = unmistakable[QRandomGenerator::system()->bounded(quint32(unmistakable.size()))];
    return password;
}

// Falls back to a random password both for an empty line and when AskSecret gives nothing.
std::string ChoosePassword()
{
    const auto typed = AskSecret("Initial password, for \"admin\" and for new users (Enter for a random one): ");
    return typed && !typed->empty() ? *typed : RandomPassword();
}

// Needs Installation->InitialPassword to be set already, since the administrator's digest is made
// from it. The client takes over the store, and both end with this function, before MakeDatabase
// moves the file.
TStatus FillDatabase(const QString& file, bool withSampleSite)
{
    auto store = TRecordStore::Open(file.toStdString(), CreateModel());
    if (!store)
        return store.Failure();
    TRestClient client(CreateModel(), std::move(*store));
    TOrmUsers admin{.UName = AdminName,
                    .UFullName = "Administrator",
                    .UPass = PasswordDigest(Installation->InitialPassword),
                    .URole = "Admin"};
    admin.SetAuthor(AdminName);
    const auto added = client.Add(admin);
    // The sample site is tried only once the administrator is stored, who is named as the author
    // of its rows.
    return added && withSampleSite ? GenerateSite(client, SampleSitePorts, AdminName).Status() : added.Status();
}

// Made aside and then moved, so that an interrupted set-up leaves no half-filled database.
TStatus MakeDatabase(const QString& file, bool withSampleSite)
{
    if (Installation->InitialPassword.empty())
        Installation->InitialPassword = ChoosePassword();
    // Saved before any database exists, so that none is made whose password is not on record. If a
    // later step fails, the next run finds this password and does not ask again.
    if (TStatus saved = Installation->Save(); !saved)
        return saved;

    // The folder stands beside the final file, and thus on the same file system, so that the move
    // is a plain rename. It is removed with its content on every return, which clears away a draft
    // that failed.
    const QTemporaryDir aside(file + ".new");
    if (!aside.isValid())
        return Refused("Cannot make " + file.toStdString());
    QFile draft(aside.filePath("draft"));
    if (TStatus filled = FillDatabase(draft.fileName(), withSampleSite); !filled)
        return filled;
    // QFile::rename does not overwrite: if a file of that name has appeared meanwhile, this fails
    // and leaves it alone.
    if (!draft.rename(file))
        return Refused(fmt::format("Cannot make {}: {}", file.toStdString(), draft.errorString().toStdString()));

    fmt::print("Made the local database {}\nLog in as \"{}\". To see the password, open {} and look under the key "
               "\"InitialPassword\".\n",
               file.toStdString(), AdminName, Installation->FilePath().toStdString());
    return {};
}

// The initial password is this client's own, so that each client that adds users needs one. Fails where a setting
// must be corrected first, so that a script that runs this stops there.
TStatus SayWhatIsSet()
{
    const std::string installation = Installation->FilePath().toStdString();
    // Starts as success, and turns into a failure only for a local database that is not there as a
    // file. It is returned at the end, so that the advice on the password is printed in that case
    // too.
    TStatus usable;
    if (!Config->Server.empty()) {
        fmt::print("{} names the record server {}:{}, so no local database was made.\n",
                   Config->FilePath().toStdString(), Config->Server, Config->Port.empty() ? DefaultPort : Config->Port);
    } else if (const QFileInfo database(Installation->LocalDatabasePath()); database.isFile()) {
        fmt::print("{} names the local database {}, so no other was made.\n", installation,
                   database.filePath().toStdString());
    } else {
        usable = Refused(fmt::format("{} names the local database {}, which {}. Correct \"LocalDatabase\" there, or "
                                     "empty it to have one made.",
                                     installation, database.filePath().toStdString(),
                                     database.exists() ? "is not a file" : "does not exist"));
    }
    if (Installation->InitialPassword.empty()) {
        fmt::print("No initial password is set, so users cannot be added or reset here. To allow it, set "
                   "\"InitialPassword\" in {}\nto the one that the other clients of this server use.\n",
                   installation);
    } else {
        fmt::print("Users added or reset here get the initial password of {}.\n", installation);
    }
    return usable;
}

// The settings must be loaded and found readable before anything is decided by them. A server or a
// local database that is already named ends the set-up with a report.
TStatus SetUp(bool withSampleSite)
{
    SetupFolders();
    LoadSettings();
    if (TStatus read = SettingsStatus(); !read)
        return read;
    if (!Config->Server.empty() || !Installation->LocalDatabase.empty())
        return SayWhatIsSet();

    // The database goes one level above the settings folder: with "/x/settings/" the path becomes
    // "/x/Records.db".
    const QString file = QDir::cleanPath(SettingsFolder + "../Records.db");
    try {
        RefuseLeftJournal(file.toStdString()); // the database moved in would take a log left there for its own
    } catch (const TStoreError& left) {
        return Refused(left.what());
    }
    // A file that is already there is adopted as it is, with no new user or sample site. This lets
    // a second run finish one that moved the database in but did not get to save its path below.
    if (TStatus made = QFile::exists(file) ? TStatus() : MakeDatabase(file, withSampleSite); !made)
        return made;
    Installation->LocalDatabase = file.toStdString();
    return Installation->Save();
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser arguments;
    arguments.setApplicationDescription("Makes a local database, unless a record server or a database is set.");
    arguments.addHelpOption();
    arguments.addOption({"empty", "Leave the sample site out."});
    arguments.process(application);

    const TStatus done = SetUp(!arguments.isSet("empty"));
    if (!done) {
        std::fflush(stdout); // so that the failure comes last, as the user reads it
        fmt::print(stderr, "ductora-setup: {}\n", done.Failure().Message);
    }
    return done ? 0 : 1;
}
