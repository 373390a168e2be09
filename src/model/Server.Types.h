// The enumerations that client and server share, their captions, and the cable dialogs' pick lists.
// Enumerations are stored and compared in SQL as their ordinals: never reorder them.
#pragma once

#include "platform/base/Text.h"

#include <initializer_list>

enum TEnumNode : std::uint8_t { enOSP, enIFC, enSYS };
enum TNodeRoute : std::uint8_t { nrA, nrB, nrAB };
enum TPortType : std::uint8_t { ptOSP, ptIFC_OSP, ptIFC_EQU, ptSYS };
enum TPortDir : std::uint8_t { pdPAS, pdTXO, pdRXI };
enum TTermType : std::uint8_t {
    omLCPC,
    omFCPC,
    omSCPC,
    omSTPC,
    omLCAPC,
    omFCAPC,
    omSCAPC,
    omSTAPC,
    omDIN,
    omE2000,
    omLX5
};
enum TShelfType : std::uint8_t {
    st3M,
    stFACT,
    stFOMS,
    stMFPS,
    stBlock,
    stODF,
    stBreakout,
    stOFTP_3F,
    stOFTP_4F,
    stSystem,
    stSlack,
    stFMT
};

inline const TTexts EnumNodeCaptions = {"OSP", "IFC", "SYS"};
inline const TTexts NodeRouteCaptions = {"A", "B", "A-B"};
inline const TTexts PortTypeCaptions = {"OSP", "IFC OSP", "IFC EQU", "SYS"};
inline const TTexts PortDirCaptions = {"PAS", "TXO", "RXI"};
inline const TTexts TermTypeCaptions = {"LC/PC",  "FC/PC",  "SC/PC", "ST/PC", "LC/APC", "FC/APC",
                                        "SC/APC", "ST/APC", "DIN",   "E2000", "LX.5"};
inline const TTexts ShelfTypeCaptions = {"3M",       "FACT",    "FOMS",    "MFPS",   "Block", "ODF",
                                         "Breakout", "OFTP 3F", "OFTP 4F", "System", "Slack", "FMT"};

inline const TTexts NumPortsList = {"4", "6", "12", "24", "48", "72", "96", "120", "144"};
inline const TTexts NumFibresList = NumPortsList;
inline const TTexts CableTypeList = {"OFSO", "OFSU"};
inline const TTexts PositionsList = {"12", "24", "48", "144"};
inline const TTexts OspShelfTypeList = {"3M", "FACT", "MFPS", "Block", "ODF"};
inline const TTexts IfcShelfTypeList = {"3M",    "FACT", "FOMS",     "MFPS",    "FMT",
                                        "Block", "ODF",  "Breakout", "OFTP 3F", "OFTP 4F"};

// Each gives the ordinal of the caption that equals the text exactly, or -1.
int CaptionIndex(const TTexts& captions, std::string_view text);
int TermTypeIndex(std::string_view text);
int ShelfTypeIndex(std::string_view text);

// A text that is no caption leaves the value as it is, and gives false.
template <class TEnum>
bool SetByCaption(TEnum& value, const TTexts& captions, std::string_view text)
{
    const int index = CaptionIndex(captions, text);
    if (index >= 0)
        value = TEnum(index);
    return index >= 0;
}

class TShelfTypes {
public:
    constexpr TShelfTypes(std::initializer_list<TShelfType> members)
    {
        for (const TShelfType member : members)
            FBits |= std::uint16_t(1 << member);
    }

    constexpr bool Contains(TShelfType type) const { return (FBits >> type & 1) != 0; }

private:
    std::uint16_t FBits = 0;
};

// The ordinals as an SQL list: "0,1,11".
std::string ShelfTypesToText(TShelfTypes types);
