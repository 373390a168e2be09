// The kinds of shelf in a rack drawing. A drawing is made of small square cells, merged, bordered and filled.
#pragma once

#include "model/Server.Types.h"
#include "platform/sheet/Workbook.h"

#include <array>

inline constexpr TColour Silver = 0xC0C0C0, Yellow = 0x00FFFF;

// A merged block of a drawing. A text comes with a font size, and is centred and wrapped.
struct TPanel {
    std::string Text;
    int FontSize = 0;
    bool Bold = false;
    std::optional<TColour> Fill;
    bool Bordered = true;
};

// Adds to the format that the cells have, so that what lies beneath shows where the panel says nothing.
void DrawPanel(TWorksheet& sheet, const TBlock& block, const TPanel& panel);

class TBaseShelf {
public:
    virtual ~TBaseShelf() = default;

    virtual int Height() const = 0;

    // `bounds` has Height rows and the rack's 37 inner columns.
    virtual void Draw(TWorksheet& sheet, const TBlock& bounds) const = 0;

    std::int64_t SB = 0;

protected:
    TPanel NumberPanel(std::optional<TColour> fill = {}) const { return {std::to_string(SB), 14, true, fill}; }
};

struct TXDrawer {
    std::string Label1, Label2;
};

// A 3M shelf, with drawer 1 at the bottom.
class TShelf12Drawer : public TBaseShelf {
public:
    int Height() const override { return 24; }
    void Draw(TWorksheet& sheet, const TBlock& bounds) const override;

    // A drawer shows its first label and its last.
    TStatus AddDrawerLabel(std::int64_t number, const std::string& text);

private:
    std::array<TXDrawer, 12> Drawers;
};

class TShelfSlack : public TBaseShelf {
public:
    int Height() const override { return 4; }
    void Draw(TWorksheet& sheet, const TBlock& bounds) const override;
};

// A shelf that shows one cable.
class TCableShelf : public TBaseShelf {
public:
    int Height() const override { return 4; }
    void Draw(TWorksheet& sheet, const TBlock& bounds) const override;

    std::string CableName, CableLabel;
    TShelfType ShelfType = stFOMS;
};

// Also serves MFPS and FMT.
class TShelfFOMS : public TCableShelf {};
class TShelfFACT : public TCableShelf {};

struct TFacePlate {
    std::string CableName, NodeType, CableLabel;
};

// A row of face plates, one column apart, between two side blocks.
class TFacePlateShelf : public TBaseShelf {
public:
    int Height() const override { return 6; }
    void Draw(TWorksheet& sheet, const TBlock& bounds) const override;

    TStatus SetFacePlate(std::int64_t number, TFacePlate plate);

protected:
    TFacePlateShelf(size_t plates, int plateColumns) : FacePlates(plates), FPlateColumns(plateColumns) {}

private:
    std::vector<TFacePlate> FacePlates;
    int FPlateColumns;
};

class TShelfOFTP3F : public TFacePlateShelf {
public:
    TShelfOFTP3F() : TFacePlateShelf(3, 9) {}
};

class TShelfOFTP4F : public TFacePlateShelf {
public:
    TShelfOFTP4F() : TFacePlateShelf(4, 7) {}
};
