#include "support/Recording.h"

#include "platform/base/Files.h"
#include "support/Programs.h"

#include <QJsonArray>
#include <QJsonDocument>

const std::vector<TRecordedExchange>& Recording()
{
    static const auto recording = [] {
        std::vector<TRecordedExchange> exchanges;
        const QByteArray json = ReadWholeFile(SourcePath("tests/data/exchanges.json")).value();
        for (const QJsonValue entry : QJsonDocument::fromJson(json).array()) {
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
    return Recording().at(size_t(std::ranges::find(Recording(), name, &TRecordedExchange::Name) - Recording().begin()));
}

QJsonValue ParseJson(const std::string& json)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString('[' + json + ']')).array().at(0);
}
