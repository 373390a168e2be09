/*
 * Reads the recorded exchanges from their JSON file on first use, and looks things up in them. The
 * file's order is kept, and RecordedColumns relies on it to find a table's first successful add,
 * whether that was sent alone or in a batch.
 */
#include "support/Recording.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "support/Programs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

const std::vector<TRecordedExchange>& Recording()
{
    static const auto recording = [] {
        std::vector<TRecordedExchange> exchanges;
        const QByteArray json = ReadWholeFile(SourcePath("tests/data/exchanges.json")).value();
        for (const QJsonValue entry : QJsonDocument::fromJson(json).array()) {
            // A key that the entry lacks gives an empty text.
            const auto text = [&](const char* key) { return entry[key].toString().toStdString(); };
            exchanges.push_back({text("name"),
                                 {text("method"), text("path"), text("body")},
                                 {entry["status"].toInt(), text("answer"), text("location")},
                                 text("match") == "shape"});
        }
        return exchanges;
    }();
    return recording;
}

const TRecordedExchange& Recorded(std::string_view name)
{
    // For an unknown name the index equals the size, so at() throws.
    return Recording().at(size_t(std::ranges::find(Recording(), name, &TRecordedExchange::Name) - Recording().begin()));
}

std::vector<std::string> RecordedColumns(std::string_view table)
{
    const std::string path = "/root/" + std::string(table);
    for (const TRecordedExchange& exchange : Recording()) {
        const TRequest& request = exchange.Request;
        QJsonValue row;
        if (request.Method == "POST" && request.Path == path) {
            row = ParseJson(request.Body);
        } else if (request.Method == "PUT" && request.Path == path + "/Batch") {
            // A batch lists verbs and rows in turn under the table's name: in ["PUT", {...},
            // "POST", {...}] the row wanted is the last entry, the one after "POST".
            const QJsonArray entries = ParseJson(request.Body)[Qs(table)].toArray();
            const auto add = std::find(entries.begin(), entries.end(), QJsonValue("POST"));
            if (add != entries.end() && add + 1 != entries.end())
                row = *(add + 1);
        }
        // A refused add proves nothing about the table's columns, so the search goes on.
        if (row.isObject() && exchange.Answer.Status < 400) {
            std::vector<std::string> columns;
            for (const QString& column : row.toObject().keys())
                columns.push_back(column.toStdString());
            return columns;
        }
    }
    throw std::runtime_error("The recording adds no row to " + std::string(table));
}

QJsonValue ParseJson(const std::string& json)
{
    // QJsonDocument accepts only an array or object at the top, hence the brackets: 5 is parsed as
    // [5] and taken out again.
    return QJsonDocument::fromJson(QByteArray::fromStdString('[' + json + ']')).array().at(0);
}
