/*
 * Maps a port's fields to the columns of the Port table and makes the texts that say where a port
 * sits and what it belongs to. The position label branches on the port type first and on the shelf
 * type second, and the longer texts are put together from it. Nothing is cached, so each call
 * reflects the current fields. The node's name comes through OwnerNode, which must be linked
 * beforehand, or the description is empty.
 */
#include "model/Model.Ports.h"

const TOrmTable& TOrmPort::Table()
{
    static const TOrmTable table =
        RecordTable("Port", {
                                Field<&TOrmPort::SiteID>("SiteID"),
                                Field<&TOrmPort::NodeID>("NodeID"),
                                EnumField<&TOrmPort::PortType>(PortTypeCaptions, "PortType"),
                                Field<&TOrmPort::PortNo>("PortNo"),
                                EnumField<&TOrmPort::TermType>(TermTypeCaptions, "TermType"),
                                Field<&TOrmPort::Rack>("Rack"),
                                Field<&TOrmPort::SB>("SB"),
                                EnumField<&TOrmPort::ShelfType>(ShelfTypeCaptions, "ShelfType"),
                                Field<&TOrmPort::SubShelf>("SubShelf"),
                                Field<&TOrmPort::CDFVR>("CDFVR"),
                                Field<&TOrmPort::PortPos>("PortPos"),
                                EnumField<&TOrmPort::PortDir>(PortDirCaptions, "PortDir"),
                                Field<&TOrmPort::RSST>("RSST"),
                                Field<&TOrmPort::Distance>("Distance"),
                                Field<&TOrmPort::CustPort>("CustPort"),
                                Field<&TOrmPort::PatchedToID>("PatchedToID"),
                                Field<&TOrmPort::TrafficID>("TrafficID"),
                            });
    return table;
}

static std::string WithDirection(TPortDir direction, const std::string& label)
{
    // A passive port shows no direction. With pdTXO, "R01S2C3P4" becomes "TXO R01S2C3P4".
    return Trimmed(direction == pdPAS ? label : PortDirCaptions[direction] + ' ' + label);
}

std::string TOrmPort::GetPortLabel() const
{
    if (PortType == ptSYS)
        return WithDirection(PortDir, GetSysLabel());
    // A breakout shelf is refused for an OSP port only. An IFC port on one falls through to the
    // default form below, such as "R01S2P7".
    if (ShelfType == stSystem || ShelfType == stSlack || (ShelfType == stBreakout && PortType == ptOSP))
        return "ERROR";

    switch (ShelfType) {
    case st3M:
        return fmt::sprintf("%sS%dD%dP%d", Rack, SB, CDFVR, PortPos);
    case stBlock:
        // The vertical comes before the block here, while an ODF names its block first. Rack
        // "12B03", CDFVR 4, SB 2 and PortPos 7 give "12B03V4B2P7".
        return fmt::sprintf("%sV%dB%dP%d", Rack, CDFVR, SB, PortPos);
    case stODF:
        return WithDirection(PortDir, fmt::sprintf("%sB%dR%dP%d", Rack, SB, CDFVR, PortPos));
    case stOFTP_3F:
    case stOFTP_4F:
        return fmt::sprintf("%sS%dF%dP%d", Rack, SB, CDFVR, PortPos);
    default:
        return fmt::sprintf("%sS%dP%d", Rack, SB, PortPos);
    }
}

std::string TOrmPort::GetSysLabel() const
{
    if (PortType != ptSYS)
        return " ";
    // The customer's own port name, when there is one, replaces the whole position, rack included.
    if (!CustPort.empty())
        return CustPort;
    // Zero is a real sub-shelf; only a negative number means none. For rack "R01", SB 2, CDFVR 3
    // and PortPos 4, a SubShelf of 0 gives "R01S2P0/3/4" and -1 gives "R01S2C3P4".
    if (SubShelf < 0)
        return fmt::sprintf("%sS%dC%dP%d", Rack, SB, CDFVR, PortPos);
    return fmt::sprintf("%sS%dP%d/%d/%d", Rack, SB, SubShelf, CDFVR, PortPos);
}

std::string TOrmPort::GetSysPortText() const
{
    return OwnerNode ? OwnerNode->NodeType + ' ' + GetSysLabel() : "";
}

std::string TOrmPort::GetDescription() const
{
    if (!OwnerNode)
        return "";
    // A port without a number of its own is described by its node alone.
    if (PortNo < 1)
        return OwnerNode->NodeName;
    if (PortType != ptSYS)
        return fmt::sprintf("%s - F%d", OwnerNode->NodeName, PortNo);
    if (PortDir == pdPAS)
        return fmt::sprintf("%s - %s", OwnerNode->NodeName, GetPortLabel());
    return fmt::sprintf("%s - %s %s", OwnerNode->NodeName, GetPortLabel(), GetPortDirText());
}

std::string TOrmPort::GetLabelAndDescription() const
{
    return fmt::sprintf("%s (%s)", GetPortLabel(), GetDescription());
}

std::string TOrmPort::GetSBText() const
{
    // The port type counts as well: a system port says "Shelf" whatever its ShelfType holds.
    return PortType != ptSYS && (ShelfType == stBlock || ShelfType == stODF) ? "Block" : "Shelf";
}

std::string TOrmPort::GetCDFVRText() const
{
    switch (ShelfType) {
    case st3M:
        return "Drawer";
    case stBlock:
        return "Vertical";
    case stODF:
        return "Row";
    case stOFTP_3F:
    case stOFTP_4F:
        return "Faceplate";
    case stSystem:
        return "Card";
    case stSlack:
        return "Error";
    default:
        return "NA";
    }
}
