/*
 * Calls the record server's site and node services and turns their JSON answers into typed
 * results. The list methods share one helper that checks the shape of the answer before its
 * elements are read. A failed call is passed on as it is, a false result becomes a refusal, and
 * anything malformed becomes a bad answer, so callers never receive half a list.
 */
#include "model/Services.h"

#include "platform/rest/RecordArray.h"

#include <QJsonObject>

namespace {

// For a method with one array as its output and a Boolean result.
TResult<QJsonArray> CallForList(TRestClient& client, std::string_view method, const QJsonArray& inputs = {},
                                std::vector<TForeignText>* leftOut = nullptr)
{
    const auto outputs = client.CallService(method, inputs, TEffect::Reads, leftOut);
    if (!outputs)
        return outputs.Failure();
    // This comes before the check of the shape, so that a server that reports failure is not
    // mistaken for one that answers wrongly.
    if (outputs->last() == QJsonValue(false))
        return Refused(fmt::format("The record server could not carry out {}.", method));
    if (outputs->size() != 2 || !outputs->first().isArray() || outputs->last() != QJsonValue(true))
        return BadAnswer(fmt::format("{} gave no list", method));
    return outputs->first().toArray();
}

TResult<TTextList> CallForTexts(TRestClient& client, std::string_view method)
{
    TTextList texts;
    // Texts that are not UTF-8 end up in LeftOut of the very object that is returned.
    const auto list = CallForList(client, method, {}, &texts.LeftOut);
    if (!list)
        return list.Failure();
    for (const QJsonValue text : *list) {
        if (!text.isString())
            return BadAnswer(fmt::format("{} gave no list of texts", method));
        texts.push_back(text.toString().toStdString());
    }
    return texts;
}

bool ReadBinarySites(const QString& encoded, TSiteSelectArray& sites)
{
    TRecordArrayReader reader(encoded);
    // The braces fix the order of the three reads: ID, code, name. Testing Sound on each round
    // stops the loop when the data ends before the announced count.
    while (sites.size() < reader.Count() && reader.Sound())
        sites.push_back({reader.TakeInteger(), reader.TakeText(), reader.TakeText()});
    return reader.Sound() && reader.AtEnd();
}

bool ReadNamedSites(const QJsonArray& list, TSiteSelectArray& sites)
{
    for (const QJsonValue site : list) {
        const QJsonValue stac = site["SiteSTAC"], name = site["SiteName"];
        // An ID that is missing or no integer reads as 0 and is refused here too.
        if (site["ID"].toInteger() < 1 || !stac.isString() || !name.isString())
            return false;
        sites.push_back({site["ID"].toInteger(), stac.toString().toStdString(), name.toString().toStdString()});
    }
    return true;
}

} // namespace

TResult<TSiteSelectArray> ISiteService::ListSelect(bool hasNodes) const
{
    const auto list = CallForList(FClient, "SiteService.ListSelect", {hasNodes});
    if (!list)
        return list.Failure();
    TSiteSelectArray sites;
    // A single string is the packed form; otherwise the elements are objects with named members.
    // An empty array takes the second way and gives an empty list.
    const bool binary = list->size() == 1 && list->first().isString();
    if (binary ? ReadBinarySites(list->first().toString(), sites) : ReadNamedSites(*list, sites))
        return sites;
    return BadAnswer("the list of sites is damaged");
}

TResult<TTextList> ISiteService::ListStacs() const
{
    return CallForTexts(FClient, "SiteService.ListStacs");
}

TResult<TTextList> INodeService::ListNodeTypes() const
{
    return CallForTexts(FClient, "NodeService.ListNodeTypes");
}

TStatus INodeService::Delete(TID nodeID) const
{
    const auto outputs = FClient.CallService("NodeService.Delete", {qint64(nodeID)}, TEffect::Writes);
    if (!outputs)
        return outputs.Failure();
    // The call went through, so the node may already be gone. The outcome is therefore reported as
    // unknown, not as a plain failure.
    if (!outputs->last().isBool())
        return OutcomeUnknown(BadAnswer("NodeService.Delete gave no result"));
    if (!outputs->last().toBool())
        return Refused("The record server did not delete it. Someone else may have done so already.");
    return {};
}
