// The texts of the labels for OSP and IFC cables, read from the server.
#pragma once

#include "model/Model.Nodes.h"
#include "platform/rest/RestClient.h"

struct TOspCableTexts {
    TTexts Cables;  // one per cable and drawer
    TTexts Drawers; // their numbers
};

struct TIfcCableText {
    std::string Title;
    std::string EndA; // the OSP side
    std::string EndB; // the equipment side
};

// Each method is one query. With no cables none is sent.
class TCableLabelTexts {
public:
    TCableLabelTexts(TRestClient& client, const TOrmNodeArray& cables);

    // For OSP cables.
    TResult<TOspCableTexts> BuildCableLabels() const;
    TResult<TTexts> BuildFibreLabels() const;

    // For IFC cables. A cable gets one text for each run of fibres that stays on one drawer at both ends.
    TResult<std::vector<TIfcCableText>> BuildIFCLabels() const;
    TResult<TTexts> BuildRouteLabels() const;
    TResult<TTexts> BuildFacePlateLabels() const;

    // For both: one per shelf of these kinds that the cables end on.
    TResult<TTexts> BuildShelfLabels(TShelfTypes shelfTypes) const;

private:
    template <class T, class... TArgs>
    TResult<std::vector<T>> Query(const TOrmFields& fields, const char* sql, const TArgs&... args) const;

    TRestClient& FClient;
    std::string FNodeIDList;
};
