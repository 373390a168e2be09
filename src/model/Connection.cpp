#include "model/Connection.h"

#include "model/Model.Ports.h"
#include "model/Model.Sites.h"
#include "model/Model.Slacks.h"
#include "model/Model.Users.h"
#include "model/uConfig.h"
#include "platform/rest/HttpTransport.h"
#include "server/Database.h"
#include "server/RecordStore.h"

#include <QFileInfo>

TOrmModel CreateModel()
{
    return {"root",
            {&TOrmUsers::Table(), &TOrmSite::Table(), &TOrmTraffic::Table(), &TOrmNode::Table(), &TOrmPort::Table(),
             &TOrmSlacks::Table()}};
}

TStatus ConnectToServer()
{
    Disconnect();
    // What was not read may name another server, port or database, and the user's work would go to the wrong records.
    if (const TStatus read = SettingsStatus(); !read)
        return Refused(read.Failure().Message + "\nCorrect it and start Ductora again.");

    if (!Config->Server.empty()) {
        return ConnectThrough(
            std::make_unique<THttpTransport>(Config->Server, Config->Port.empty() ? DefaultPort : Config->Port));
    }

    const std::string installationFile = Installation->FilePath().toStdString();
    if (Installation->LocalDatabase.empty()) {
        return Refused(fmt::format("No record server is set.\nSet \"Server\" in {}\nor \"LocalDatabase\" in {},\nor "
                                   "run ductora-setup to make a local database.",
                                   Config->FilePath().toStdString(), installationFile));
    }
    // Making an empty one would pass a mistyped path off as a wrong password.
    const QString database = Installation->LocalDatabasePath();
    if (!QFileInfo::exists(database)) {
        try {
            RefuseLeftJournal(database.toStdString());
        } catch (const TStoreError& left) {
            return Refused(left.what());
        }
        return Refused(fmt::format("The database {} does not exist.\nCheck \"LocalDatabase\" in {}",
                                   database.toStdString(), installationFile));
    }
    auto store = TRecordStore::Open(database.toStdString(), CreateModel());
    if (!store)
        return store.Failure();
    return ConnectThrough(std::move(*store));
}

TStatus ConnectThrough(std::unique_ptr<ITransport> transport)
{
    Disconnect();
    auto client = std::make_unique<TRestClient>(CreateModel(), std::move(transport));
    if (TStatus connected = client->Connect({INodeService::Name, ISiteService::Name, ITrafficService::Name});
        !connected)
        return connected;
    Client = std::move(client);
    NodeService = std::make_unique<INodeService>(*Client);
    SiteService = std::make_unique<ISiteService>(*Client);
    return {};
}

void Disconnect()
{
    NodeService.reset();
    SiteService.reset();
    Client.reset();
}
