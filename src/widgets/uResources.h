// The pictures that all windows share. They are drawn from vectors, at any size and in the palette's colours.
#pragma once

#include <QIcon>

#include <map>
#include <memory>

enum class TGlyph {
    None,
    Add,
    Edit,
    Delete,
    Ok,
    Cancel,
    Site,
    Refresh,
    Series,
    Export,
    Generate,
    Check,
    Print,
    Copy,
    ZoomIn,
    ZoomOut,
    SelectAll,
    SelectNone,
    SelectInvert,
    StatusOk,
    StatusWarning,
    StatusError,
};

struct TResources {
    TResources();

    QIcon il_App_128x128;
    std::map<TGlyph, QIcon> il_MultiSize;
    std::vector<QIcon> il_NumSort; // by TSortList::ImageIndexOf
};

inline std::unique_ptr<TResources> Resources;

inline QIcon Glyph(TGlyph glyph)
{
    return Resources->il_MultiSize[glyph];
}
