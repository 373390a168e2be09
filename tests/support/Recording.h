// Requests in the form that the client sends, with the answers that an installation's record server gave to them.
#pragma once

#include "platform/rest/Orm.h"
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

// The columns that the recording's first add to this table writes, which are all that the table had then.
std::vector<std::string> RecordedColumns(std::string_view table);

// A record class as the recording knows it: with only the columns that its table had there, in the class's order. What
// it reads and writes is what was recorded, whatever columns the class has gained since.
template <class T>
struct TRecorded : T {
    static const TOrmTable& Table()
    {
        static const TOrmTable table = [] {
            TOrmTable recorded = T::Table();
            std::erase_if(recorded.Fields, [columns = RecordedColumns(recorded.Name)](const TOrmField& field) {
                return std::ranges::find(columns, field.Name) == columns.end();
            });
            return recorded;
        }();
        return table;
    }
};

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
