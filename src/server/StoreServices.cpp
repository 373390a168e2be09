/*
 * Carries out the service methods with SQL on the tables Site, Node and Port. The caller first
 * asks ServiceWaits which connection a method needs, then RunService matches the name and inputs
 * and wraps the outcome as JSON. A method that reads needs both a branch in RunService and an
 * entry in ServiceWaitsFor, since without the entry the caller lends no reader and the pointer is
 * null.
 */
#include "server/StoreServices.h"

#include "platform/base/Text.h"
#include "platform/rest/Json.h"
#include "platform/rest/RecordArray.h"
#include "platform/rest/TimeLog.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <tuple>

namespace {

// The column named Text, as JSON: the texts go as they are stored, as an installation's server sends them, so that
// the client can name one that is not UTF-8 and leave it out of the list.
std::string Texts(TStoreReader& reader, std::string_view sql)
{
    std::string texts = "[";
    reader.Read(sql, [&](TStatement& statement) {
        while (statement.Step()) {
            const TValue text = statement.Column(0);
            if (std::holds_alternative<std::string_view>(text)) {
                // The size tells whether a text came before, as the row number would not: rows
                // with NULL or a number are skipped.
                if (texts.size() > 1)
                    texts += ',';
                AppendJson(texts, text);
            }
        }
    });
    return texts + ']';
}

// Binary inside the JSON, so the texts go as they are stored, whatever their bytes.
QJsonArray ListSelect(TStoreReader& reader, bool hasNodes)
{
    std::vector<std::tuple<TID, std::string, std::string>> sites;
    // Copies the text, because SQLite's own is valid only until the next step; NULL becomes an
    // empty text.
    const auto text = [](const TValue& value) {
        const auto* held = std::get_if<std::string_view>(&value);
        return held ? std::string(*held) : std::string();
    };
    // EXISTS rather than a join, so that a site with several nodes is still listed once.
    reader.Read(fmt::format("SELECT ID,SiteSTAC,SiteName FROM Site {} ORDER BY SiteSTAC",
                            hasNodes ? "WHERE EXISTS (SELECT 1 FROM Node WHERE SiteID=Site.ID)" : ""),
                [&](TStatement& statement) {
                    while (statement.Step())
                        sites.emplace_back(std::get<std::int64_t>(statement.Column(0)), text(statement.Column(1)),
                                           text(statement.Column(2)));
                });
    if (sites.empty())
        return {};
    TRecordArrayWriter records(sites.size());
    for (const auto& [id, stac, name] : sites) {
        records.PutInteger(id);
        records.PutText(stac);
        records.PutText(name);
    }
    return {records.Encoded()};
}

std::string ListStacs(TStoreReader& reader)
{
    return Texts(reader, "SELECT DISTINCT SiteSTAC AS Text FROM Site WHERE SiteSTAC<>'' ORDER BY SiteSTAC");
}

// A few usual ones, and those of the IFC cables and systems; an OSP cable's type is no equipment.
std::string ListNodeTypes(TStoreReader& reader)
{
    // UNION drops duplicates across both halves, and ORDER BY 1 sorts the whole: stored types OLT
    // and AWG give AWG, DWDM, OLT, Router, SDH, Splitter, Switch.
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
        // Must run before the node's ports are deleted, as the subquery finds them by NodeID. If
        // node 7 has port 12, and port 30 is patched to 12, port 30 loses its patch and its
        // traffic and gets a new edit time.
        database.Run("UPDATE Port SET PatchedToID=0, TrafficID=0, EditedOn=? "
                     "WHERE PatchedToID IN (SELECT ID FROM Port WHERE NodeID=?)",
                     {PackTime(QDateTime::currentDateTimeUtc()), id});
        database.Run("DELETE FROM Port WHERE NodeID=?", {id});
    });
    return existed;
}

struct TServiceWait {
    std::string_view Method;
    TWait Waits;
};

// Those that read or write; any other answers at once.
constexpr TServiceWait ServiceWaitsFor[] = {
    {"SiteService.ListSelect", TWait::Reader},
    {"SiteService.ListStacs", TWait::Reader},
    {"NodeService.ListNodeTypes", TWait::Reader},
    {"NodeService.Delete", TWait::Writer},
};

} // namespace

TWait ServiceWaits(std::string_view method)
{
    const auto* found = std::ranges::find(ServiceWaitsFor, method, &TServiceWait::Method);
    return found == std::end(ServiceWaitsFor) ? TWait::Nothing : found->Waits;
}

std::string RunService(std::string_view method, const QJsonArray& inputs, TStoreReader* reader, TStoreWriter& writer)
{
    const auto answer = [](const QJsonArray& outputs) {
        return QJsonDocument(QJsonObject{{"result", outputs}}).toJson(QJsonDocument::Compact).toStdString();
    };
    // With no input or several this is null, which is neither a bool nor a number, so the methods
    // that take one input do not match.
    const QJsonValue input = inputs.size() == 1 ? inputs.first() : QJsonValue();
    for (const std::string service : {"NodeService", "SiteService", "TrafficService"}) {
        if (method == service + "._contract_")
            return answer({Qs(service)});
    }
    if (method == "SiteService.ListSelect" && input.isBool())
        return answer({ListSelect(*reader, input.toBool()), true});
    // Joined as plain text, because a QJsonArray holds Unicode strings and would change bytes that
    // are not UTF-8. Two sites give {"result":[["A1","B2"],true]}.
    if (method == "SiteService.ListStacs" && inputs.isEmpty())
        return R"({"result":[)" + ListStacs(*reader) + ",true]}";
    if (method == "NodeService.ListNodeTypes" && inputs.isEmpty())
        return R"({"result":[)" + ListNodeTypes(*reader) + ",true]}";
    // The default of -1 stands for anything but a whole number, so "5", 1.5 and negative IDs are
    // all refused, while an ID without a node answers false.
    if (method == "NodeService.Delete" && input.toInteger(-1) >= 0)
        return answer({DeleteNode(writer, input.toInteger())});
    throw TStoreError("Unknown service method, or wrong arguments");
}
