// The fixture of every test that needs records: a home folder of its own, and Client connected to a real local store.
#pragma once

#include "model/Connection.h"
#include "model/uSiteData.h"
#include "server/RecordStore.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <map>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

#define ASSERT_OK(result) ASSERT_TRUE(Succeeded(result))
#define EXPECT_OK(result) EXPECT_TRUE(Succeeded(result))

template <class T>
testing::AssertionResult Succeeded(const TResult<T>& result)
{
    return result ? testing::AssertionSuccess() : testing::AssertionFailure() << result.Failure().Message;
}

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

enum class TFault {
    Refused,     // the server says no
    Unreachable, // the request does not arrive
    AnswerLost,  // the request is carried out, but no answer arrives
};

class TStoreTest : public testing::Test {
protected:
    TStoreTest();
    ~TStoreTest() override;

    // Straight on the database, or another file, past the client and the store. A row reads "1|R01|2".
    TTexts Sql(const std::string& sql, const std::string& file = {}) const;

    // From now on the database refuses every write to the table, or to those of its rows that match.
    void RefuseWrites(const std::string& table, const std::string& rowCondition = "1") const;
    void AllowWrites() const;

    // Fails the one request that comes after so many more.
    void FailRequest(size_t after, TFault fault = TFault::Unreachable);

    // From now on every request to the path gets this answer, as a server that is not the store may give it.
    void AnswerFor(const std::string& path, const TResult<TAnswer>& answer);

    // Stores the row and gives its ID.
    template <class T>
    TID Store(const T& row) const
    {
        return *Client->Add(row);
    }

    template <class T>
    T Stored(TID id) const
    {
        return (*Client->Retrieve<T>("ID=?", {id})).value();
    }

    TID AddUser(const std::string& name, const std::string& role, const std::string& password = "secret") const;
    TID AddSite(const std::string& stac, const std::string& name = "") const;
    TID AddTraffic(TID siteID, const std::string& name) const;
    // With its ports, on rack R1: numbered from 1, and for an IFC cable both sides of each fibre in turn.
    TID AddNode(TID siteID, TEnumNode kind, const std::string& name, int ports, TShelfType shelfType = st3M) const;
    void Patch(TID portA, TID portB, TID trafficID = 0) const;

    QTemporaryDir Home;
    std::string DatabaseFile;
    std::unique_ptr<TRecordStore> RecordStore;
    std::vector<TRequest> Requests; // all that Client has sent

private:
    TResult<TAnswer> Carry(const TRequest& request);

    std::optional<std::pair<size_t, TFault>> FFault;
    std::map<std::string, TResult<TAnswer>> FAnswers; // by path
};
