#include "server/StoreServices.h"

#include "platform/base/Text.h"
#include "platform/rest/RecordArray.h"
#include "platform/rest/TimeLog.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonArray Rows(TStoreReader& reader, std::string_view sql)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(reader.Select(sql, SIZE_MAX))).array();
}

// The column named Text.
QJsonArray Texts(TStoreReader& reader, std::string_view sql)
{
    QJsonArray texts;
    for (const QJsonValue row : Rows(reader, sql))
        texts.append(row["Text"]);
    return texts;
}

QJsonArray ListSelect(TStoreReader& reader, bool hasNodes)
{
    const QJsonArray sites =
        Rows(reader, fmt::format("SELECT ID,SiteSTAC,SiteName FROM Site {} ORDER BY SiteSTAC",
                                 hasNodes ? "WHERE EXISTS (SELECT 1 FROM Node WHERE SiteID=Site.ID)" : ""));
    if (sites.isEmpty())
        return {};
    TRecordArrayWriter records(size_t(sites.size()));
    for (const QJsonValue site : sites) {
        records.PutInteger(site["ID"].toInteger());
        records.PutText(site["SiteSTAC"].toString().toStdString());
        records.PutText(site["SiteName"].toString().toStdString());
    }
    return {records.Encoded()};
}

QJsonArray ListStacs(TStoreReader& reader)
{
    return Texts(reader, "SELECT DISTINCT SiteSTAC AS Text FROM Site WHERE SiteSTAC<>'' ORDER BY SiteSTAC");
}

// A few usual ones, and those of the IFC cables and systems; an OSP cable's type is no equipment.
QJsonArray ListNodeTypes(TStoreReader& reader)
{
    return Texts(reader, "SELECT NodeType AS Text FROM Node WHERE Node<>0 AND NodeType<>'' UNION SELECT * FROM "
                         "(VALUES ('DWDM'),('OLT'),('Router'),('SDH'),('Splitter'),('Switch')) ORDER BY 1");
}

bool DeleteNode(TStoreWriter& writer, TID id)
{
    bool existed = false;
    writer.Transact([&](const TDatabase& database) {
        existed = database.Run("DELETE FROM Node WHERE ID=?", {id}) > 0;
        if (!existed)
            return;
        database.Run("UPDATE Port SET PatchedToID=0, TrafficID=0, EditedOn=? "
                     "WHERE PatchedToID IN (SELECT ID FROM Port WHERE NodeID=?)",
                     {PackTime(QDateTime::currentDateTimeUtc()), id});
        database.Run("DELETE FROM Port WHERE NodeID=?", {id});
    });
    return existed;
}

} // namespace

QJsonArray RunService(std::string_view method, const QJsonArray& inputs, TStoreReader& reader, TStoreWriter& writer)
{
    const QJsonValue input = inputs.size() == 1 ? inputs.first() : QJsonValue();
    for (const std::string service : {"NodeService", "SiteService", "TrafficService"}) {
        if (method == service + "._contract_")
            return {Qs(service)};
    }
    if (method == "SiteService.ListSelect" && input.isBool())
        return {ListSelect(reader, input.toBool()), true};
    if (method == "SiteService.ListStacs" && inputs.isEmpty())
        return {ListStacs(reader), true};
    if (method == "NodeService.ListNodeTypes" && inputs.isEmpty())
        return {ListNodeTypes(reader), true};
    if (method == "NodeService.Delete" && input.toInteger(-1) >= 0)
        return {DeleteNode(writer, input.toInteger())};
    throw TStoreError("Unknown service method, or wrong arguments");
}
