/*
 * Writes one worksheet for each OSP or IFC cable in the site cache. WriteSheets drives both kinds,
 * and the fill function it is given lays out the sheet and then writes the ports over that layout.
 * Wrapping and notes come after the fill because both go by the rows in use, and the wrapping
 * comes first so that it does not reach the notes. A refusal ends the run, but sheets already
 * added stay in the workbook.
 */
#include "outputs/workbook/WB.Cable.Sheets.h"

#include "model/uGlobals.h"
#include "outputs/workbook/WB.Cable.Tools.h"

#include <cmath>

namespace {

// Several times the largest cable made. A stored value beyond it is a mistake, and could exhaust the memory.
constexpr std::int64_t MostRows = 20'000;

using TPorts = std::span<const TOrmPort>;

std::string TitlePrefix(TShelfType type)
{
    return type == st3M ? "(3M) " : type == stFACT ? "(HD Frame) " : type == stODF ? "(ODF) " : "";
}

// 1.23456 becomes 12345.6, rounds to 12346 and comes back as 1.2346, so the text is exact to a
// tenth of a metre.
std::string DistanceText(double kilometres)
{
    // nearbyint rounds half to even, and adding zero turns -0 into 0.
    const double rounded = std::nearbyint(kilometres * 1e4) / 1e4 + 0.0;
    // Multiplying a huge value by 1e4 can overflow to infinity. Such a value is written unrounded.
    return DecimalText(std::isfinite(rounded) ? rounded : kilometres) + "KM";
}

// A number cell keeps 15 digits, and would show a longer number as another.
void WriteWholeNumber(TWorksheet& sheet, int row, int column, std::int64_t number)
{
    // The conversion comes before abs because the lowest 64-bit integer has no positive
    // counterpart. 999,999,999,999,999 is still written as a number, and one more becomes text.
    if (std::abs(double(number)) < 1e15)
        sheet.WriteNumber(row, column, double(number));
    else
        sheet.WriteText(row, column, std::to_string(number));
}

void FillOSPSheet(TWorksheet& sheet, const TOrmNode& cable, TPorts ports, int fibres)
{
    // The layout must come first, since it paints the cells and numbers column 0. Nothing below
    // writes to that column, so its numbering stays.
    LayOutOSPSheet(sheet, fibres);
    // The prefix follows the first port, so a cable without ports must not look at ports[0]. The
    // last two numbers have at least two digits: 5 becomes 05 and 144 stays 144.
    sheet.WriteText(0, 0,
                    fmt::sprintf("%s%s-%s %s %.2d/%.2d", ports.empty() ? "" : TitlePrefix(ports[0].ShelfType),
                                 cable.StacA, cable.StacB, cable.NodeType, cable.NodeNo, cable.NumPorts));
    for (int row = FirstFibreRow; const TOrmPort& port : ports) {
        sheet.WriteText(row, 1, port.GetTermTypeText());
        sheet.WriteText(row, 2, port.GetPortLabel());
        sheet.WriteText(row, 3, std::to_string(port.PortPos));
        sheet.WriteText(row, 4, port.RSST);
        sheet.WriteText(row, 5, DistanceText(port.Distance));
        sheet.WriteText(row, 6, port.GetTrafficName());
        sheet.WriteText(row, 7, AppFormatSettings::DateText(port.EditedOn));
        sheet.WriteText(row, 9, port.GetPatchedToDescription());
        sheet.WriteText(row, 10, port.Notes);
        ++row;
    }
}

// Each side of an IFC cable has five columns: rack, shelf, position text, position and termination.
struct TSide {
    const char* Name;
    int Column;
};

// OSP takes columns 1 to 5 and EQU 6 to 10. Column 0 is left for the port number, and 11 to 13 for
// the cable type, traffic and notes.
constexpr TSide OSPSide{"OSP", 1}, EQUSide{"EQU", 6};

struct TSideCaptions {
    TShelfTypes ShelfTypes;
    const char *Prefix, *Shelf, *Position;
};

// Each shelf type stands in at most one row. A type found in none keeps the captions that the
// layout wrote.
constexpr TSideCaptions SideCaptions[] = {
    {{st3M}, "(3M) ", "Shelf", "Draw"},
    {{stFACT}, "(HD Frame) ", "Shelf", "NA"},
    {{stFOMS, stMFPS, stBreakout, stFMT}, "", "Shelf", "NA"},
    {{stBlock}, "(OMDF) ", "Block", "Vertical"},
    {{stODF}, "(ODF) ", "Block", "Row"},
    {{stOFTP_3F, stOFTP_4F}, "", "Shelf", "Face Plate"},
};

void WriteSideCaptions(TWorksheet& sheet, const TSide& side, const TOrmPort* port)
{
    for (const TSideCaptions& captions : SideCaptions) {
        if (port && captions.ShelfTypes.Contains(port->ShelfType)) {
            sheet.WriteText(1, side.Column, fmt::format("{}{} Side Termination", captions.Prefix, side.Name));
            sheet.WriteText(2, side.Column + 1, captions.Shelf);
            sheet.WriteText(2, side.Column + 2, captions.Position);
        }
    }
}

// Some shelf types show a number here. The others show the name of their type, except slack, which
// stays blank.
std::string PositionText(const TOrmPort& port)
{
    if (TShelfTypes{st3M, stBlock, stODF, stOFTP_3F, stOFTP_4F}.Contains(port.ShelfType))
        return std::to_string(port.CDFVR);
    return port.ShelfType == stSlack ? "" : port.GetShelfTypeText();
}

void WriteSide(TWorksheet& sheet, int row, const TSide& side, const TOrmPort* port)
{
    if (!port) {
        sheet.WriteText(row, side.Column + 3, ""); // the layout's numbering would pass for a position
        return;
    }
    sheet.WriteText(row, side.Column, port->Rack);
    WriteWholeNumber(sheet, row, side.Column + 1, port->SB);
    sheet.WriteText(row, side.Column + 2, PositionText(*port));
    sheet.WriteText(row, side.Column + 3, std::to_string(port->PortPos));
    sheet.WriteText(row, side.Column + 4, port->GetTermTypeText());
}

void FillIFCSheet(TWorksheet& sheet, const TOrmNode& cable, TPorts ports, int fibres)
{
    LayOutIFCSheet(sheet, fibres);
    sheet.WriteText(0, 0, fmt::sprintf("%s-%s TF%.4d", cable.StacA, cable.StacB, cable.NodeNo));
    int row = FirstFibreRow;
    for (const TOrmPort& port : ports) {
        if (port.PortType != ptIFC_OSP)
            continue;
        // The first port written sets the captions for the whole sheet, in place of the layout's
        // own. Without a partner, the EQU captions stay as laid out.
        if (row == FirstFibreRow) {
            WriteSideCaptions(sheet, OSPSide, &port);
            WriteSideCaptions(sheet, EQUSide, port.Partner);
        }
        // Replaces the layout's running number with the port's own.
        WriteWholeNumber(sheet, row, 0, port.PortNo);
        WriteSide(sheet, row, OSPSide, &port);
        WriteSide(sheet, row, EQUSide, port.Partner);
        sheet.WriteText(row, 11, cable.NodeType);
        sheet.WriteText(row, 12, port.GetTrafficName());
        sheet.WriteText(row, 13, port.Notes);
        // Only a written port moves the row on, so skipped ports leave no holes and row -
        // FirstFibreRow is the number of rows to merge.
        ++row;
    }
    for (const int column : {OSPSide.Column, OSPSide.Column + 1, EQUSide.Column, EQUSide.Column + 1})
        MergeEqualRuns(sheet, column, row - FirstFibreRow);
}

TStatus CheckSize(const TOrmNode& cable, TPorts ports)
{
    // The limit rises with the ports actually loaded. A cable recorded with 25,000 fibres is
    // refused if it has 24 ports, but passes if it has 25,000.
    if (cable.NumPorts > std::max(MostRows, std::int64_t(ports.size()))) {
        return Refused(fmt::format("Cable \"{}\" is recorded with {} fibres, which is too many for a sheet.",
                                   cable.NodeName, cable.NumPorts));
    }
    // This limit also keeps the line count within int when WriteNotes converts it.
    if (const size_t lines = LineCount(cable.Notes); lines > MostRows) {
        return Refused(fmt::format("The notes of cable \"{}\" have {} lines, which is too many for a sheet.",
                                   cable.NodeName, lines));
    }
    return {};
}

// Both fill functions must keep the same signature, as the parameter takes its type from
// FillOSPSheet.
TStatus WriteSheets(TWorkbook& workbook, const TSiteData& site, TEnumNode kind, decltype(FillOSPSheet) fill)
{
    for (const TOrmNode* node : site.NodesOf(kind)) {
        const TOrmNode& cable = *node;
        const std::string name = CableSheetName(cable, site.Site.SiteSTAC);
        if (workbook.FindSheet(name)) {
            return Refused(fmt::sprintf(
                "Error - Sheet \"%s\" already exists.\r\nDuplicate OSP cable or alphabetically wrong.", name));
        }
        const TPorts ports = site.PortsOf(cable.ID);
        // Checked before AddSheet, so a refused cable leaves no empty sheet behind.
        if (TStatus size = CheckSize(cable, ports); !size)
            return size;
        const TResult<TWorksheet*> sheet = workbook.AddSheet(name);
        if (!sheet)
            return sheet.Failure();
        // A negative count is laid out as no fibres. CheckSize has already bounded the upper end.
        const int fibres = int(std::max<std::int64_t>(cable.NumPorts, 0));
        fill(**sheet, cable, ports, fibres);
        WrapExtraRows(**sheet, fibres);
        WriteNotes(**sheet, cable.Notes);
    }
    return {};
}

} // namespace

std::string CableSheetName(const TOrmNode& cable, const std::string& siteStac)
{
    if (cable.Node == enOSP) {
        // From site ABC, a cable ABC to XYZ with number 3 and 24 ports begins with XYZ and ends in
        // -03-24. The cable type goes between them without its first three characters. If neither
        // end is the site, StacA is used.
        return fmt::sprintf("%s-%s-%.2d-%.2d", cable.StacA == siteStac ? cable.StacB : cable.StacA,
                            Qs(cable.NodeType).mid(3).toStdString(), cable.NodeNo, cable.NumPorts);
    }
    // The number has at least two digits here but four in the sheet's title, so 3 gives TF03 and
    // TF0003. A node of another kind gets an empty name.
    return cable.Node == enIFC ? fmt::sprintf("%s-%s TF%.2d", cable.StacA, cable.StacB, cable.NodeNo) : "";
}

TStatus WriteOSPSheets(TWorkbook& workbook, const TSiteData& site)
{
    return WriteSheets(workbook, site, enOSP, FillOSPSheet);
}

TStatus WriteIFCSheets(TWorkbook& workbook, const TSiteData& site)
{
    return WriteSheets(workbook, site, enIFC, FillIFCSheet);
}
