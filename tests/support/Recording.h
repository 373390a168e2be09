// Requests in the form that the client sends, with the answers that an installation's record server gave to them.
#pragma once

#include "platform/rest/Transport.h"

#include <QJsonValue>

#include <vector>

struct TRecordedExchange {
    std::string Name;
    TRequest Request;
    TAnswer Answer;
    bool ValuesVary; // from one server to the next
};

// In order, starting from an empty database.
const std::vector<TRecordedExchange>& Recording();
const TRecordedExchange& Recorded(std::string_view name);

// Any JSON value; undefined for a text that is none.
QJsonValue ParseJson(const std::string& json);

// Stands where a server would, and gives whatever the test's function answers.
class TScriptedServer : public ITransport {
public:
    using TScript = std::function<TResult<TAnswer>(const TRequest&)>;

    explicit TScriptedServer(TScript script) : FScript(std::move(script)) {}
    TResult<TAnswer> Exchange(const TRequest& request) override { return FScript(request); }

private:
    TScript FScript;
};
