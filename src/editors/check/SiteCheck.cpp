/*
 * Runs the site's data through a fixed set of checks and gathers what they find in a tree of
 * sections, faults and items. CheckSite calls one function per section; that function picks the
 * data and hands it to the checks that apply, and each check returns one fault with an item per
 * finding. A fault without items stays in the tree, so the reader sees that the check was made.
 * The site itself is only read. ReportText turns the same tree into plain text.
 */
#include "editors/check/SiteCheck.h"

#include "model/TrafficNames.h"

#include <algorithm>

namespace {

constexpr char StacOrderAdvice[] = "The STAC`s are not in alphabetical order - Swap them to correct the error";

std::string StacInfo(const std::string& stacA, const std::string& stacB)
{
    return fmt::sprintf("STAC A=%s    STAC B=%s", stacA, stacB);
}

// portsPerFibre is 1 for an OSP and 2 for an IFC, which has a port on each of its sides: 48 ports
// then make 24, the number to compare with NumPorts.
TFaultNode PortCounts(const TSiteData& site, const TOrmNodeArray& cables, int portsPerFibre)
{
    TFaultNode fault{"Port count mismatch", "Compares the actual number of ports to the number of ports in the cable"};
    for (const TOrmNode* cable : cables) {
        if (const std::int64_t actual = site.PortCount(cable->ID) / portsPerFibre; actual != cable->NumPorts) {
            fault.Items.push_back(
                {cable->NodeName, fmt::sprintf("Cable=%d    Actual=%d", cable->NumPorts, actual),
                 "Make sure the actual number of ports are equal to the number of ports of the cable"});
        }
    }
    return fault;
}

// Shared by the cable and the traffic check, so that both show the same heading.
TFaultNode NewStacOrderFault()
{
    return {"STAC`s not alphabetically correct", "Checks that the STAC codes are in alphabetical order"};
}

TFaultNode CableStacOrder(const TOrmNodeArray& cables)
{
    TFaultNode fault = NewStacOrderFault();
    for (const TOrmNode* cable : cables) {
        // Equal codes pass. The comparison goes by character codes, so capitals come before small
        // letters.
        if (cable->StacA > cable->StacB)
            fault.Items.push_back({cable->NodeName, StacInfo(cable->StacA, cable->StacB), StacOrderAdvice});
    }
    return fault;
}

TFaultNode TrafficStacOrder(const TSiteData& site)
{
    TFaultNode fault = NewStacOrderFault();
    for (const TOrmTraffic& traffic : site.TrafficList) {
        const auto [stacA, stacB] = SplitTrafficStacs(traffic.TrafficName);
        // PRE PATCH is exempt, however its letters are cased: as words, PRE sorts after PATCH, so
        // the name could otherwise be reported as a wrong order.
        if (stacA > stacB && UpperAscii(traffic.TrafficName) != "PRE PATCH")
            fault.Items.push_back({traffic.TrafficName, StacInfo(stacA, stacB), StacOrderAdvice});
    }
    return fault;
}

TFaultNode Duplicates(const TOrmNodeArray& nodes)
{
    // Alphabetical whatever the case, and then exact, so that equal names are neighbours.
    std::vector<std::pair<std::string, std::string>> names;
    for (const TOrmNode* node : nodes)
        names.emplace_back(UpperAscii(node->NodeName), node->NodeName);
    std::ranges::sort(names);

    TFaultNode fault{"Duplicates", "Checks for duplicate cable names"};
    // Starts at 1, as each name is compared with the one before it; with no name or a single one
    // the loop does nothing.
    for (size_t i = 1; i < names.size(); ++i) {
        // Only exact matches count: AB1 and ab1 become neighbours but differ. Three cables with
        // one name give two findings, one for each neighbouring pair.
        if (const std::string& name = names[i].second; name == names[i - 1].second) {
            fault.Items.push_back({name, fmt::sprintf("More than one %s found", name),
                                   "Cables have the same name - Rename them to correct the error"});
        }
    }
    return fault;
}

TFaultNode BadStacs(const TSiteData& site, const TOrmNodeArray& cables)
{
    TFaultNode fault{"Bad STAC`s", "Neither of the two STACs match the site STAC"};
    for (const TOrmNode* cable : cables) {
        // One matching STAC is enough, whichever end it is on. The match is exact, case included.
        if (cable->StacA != site.Site.SiteSTAC && cable->StacB != site.Site.SiteSTAC) {
            fault.Items.push_back({cable->NodeName, StacInfo(cable->StacA, cable->StacB),
                                   "Neither of the STAC`s match the site`s STAC - Check them as one of them is wrong"});
        }
    }
    return fault;
}

TFaultNode TrafficMismatches(const TSiteData& site, const TOrmNodeArray& cables)
{
    TFaultNode fault{"Traffic mismatch on ports",
                     "Checks that traffic is the same on both ends of the cable for each port"};
    for (const TOrmNode* cable : cables) {
        for (const TOrmPort& port : site.PortsOf(cable->ID)) {
            // Starting from the ptIFC_OSP side alone keeps a pair from being reported from both
            // sides. A port without a partner has nothing to be compared with.
            if (port.PortType != ptIFC_OSP || !port.Partner || port.Partner->TrafficID == port.TrafficID)
                continue;
            // The test above makes port the OSP side, so its partner supplies the EQU text.
            fault.Items.push_back(
                {fmt::sprintf("%s Port %d", cable->NodeName, port.PortNo),
                 fmt::sprintf("OSP Side=%s    EQU Side=%s", port.GetTrafficName(), port.Partner->GetTrafficName()),
                 "Traffic not the same on both ends of the IFC"});
        }
    }
    return fault;
}

std::string PatchText(const TOrmPort& port)
{
    return fmt::sprintf("%s to %s", port.GetPortLabel(), port.GetPatchedToLabel());
}

TFaultNode FaultyPatches(const TSiteData& site)
{
    TFaultNode fault{"Patches with faults",
                     "Checks for patches that are not complete\r\nA patch is shown on a port but the corresponding\r\n"
                     "port does not have this patch. To fix just delete\r\nthe patch and patch again."};
    for (const TOrmPort& port : site.Ports) {
        // Tested first, so that the second branch can count on PatchedTo for its texts: there the
        // target exists, but FarEnd does not accept the patch as one that both ends share.
        if (port.IsPatched() && !port.PatchedTo) {
            fault.Items.push_back({fmt::sprintf("%s to (missing)", port.GetPortLabel()), "Target port missing",
                                   "Target port missing - Delete patch and patch again to recitfy"});
        } else if (port.IsPatched() && !port.FarEnd()) {
            fault.Items.push_back({PatchText(port),
                                   fmt::sprintf("%s to %s", port.GetDescription(), port.GetPatchedToDescription()),
                                   "Patch one ended/mismatch - Delete patch and patch again to recitfy"});
        }
    }
    return fault;
}

TFaultNode PatchesAcrossRows(const TSiteData& site)
{
    TFaultNode fault{.Name = "Patches across rows",
                     .Hint = "Checks for patches across different rows\r\nPossible however seldom and not truly "
                             "correct\r\nbecause, `ideally` an IFC should be used.",
                     .Severity = TCheckStatus::Warning};
    for (const TOrmPort& port : site.Ports) {
        const TOrmPort* other = port.PatchedTo;
        // Ports in the same rack are in the same row, so they are passed over before any name is
        // split. A CustPort at either end also exempts the patch.
        if (!other || other->Rack == port.Rack || !port.CustPort.empty() || !other->CustPort.empty())
            continue;
        const std::string row = SplitRackRow(port.Rack).First, otherRow = SplitRackRow(other->Rack).First;
        if (row != otherRow) {
            fault.Items.push_back({PatchText(port), fmt::sprintf("ROW=%s to ROW=%s", row, otherRow),
                                   "Patch runs across rows - Use an IFC to rectify"});
        }
    }
    return fault;
}

TSectionNode CheckOSP(const TSiteData& site)
{
    const TOrmNodeArray cables = site.NodesOf(enOSP);
    return {"OSP`s",
            "Checks that number of ports match the number of ports of the cable\r\n"
            "Checks that STAC`s are alphabetically correct\r\nChecks for duplicates",
            {PortCounts(site, cables, 1), CableStacOrder(cables), Duplicates(cables), BadStacs(site, cables)}};
}

TSectionNode CheckIFC(const TSiteData& site)
{
    const TOrmNodeArray cables = site.NodesOf(enIFC);
    // Unlike those of an OSP, the STACs of an IFC are not compared with the site's, but the
    // traffic on its two sides is checked.
    return {"IFC`s",
            "Checks that number of ports match the number of ports of the cable\r\n"
            "Checks that STAC`s are alphabetically correct\r\nChecks for traffic mismatch on ports\r\n"
            "Checks for duplicates",
            {PortCounts(site, cables, 2), CableStacOrder(cables), TrafficMismatches(site, cables), Duplicates(cables)}};
}

TSectionNode CheckSYS(const TSiteData& site)
{
    return {"SYS`s", "Checks for duplicates", {Duplicates(site.NodesOf(enSYS))}};
}

TSectionNode CheckTraffic(const TSiteData& site)
{
    return {"TRAFFIC", "Checks that STAC`s are alphabetically correct", {TrafficStacOrder(site)}};
}

TSectionNode CheckPatches(const TSiteData& site)
{
    return {"PATCH",
            "Checks for patches that are not complete\r\nChecks for patches across different rows",
            {FaultyPatches(site), PatchesAcrossRows(site)}};
}

} // namespace

std::string TFaultNode::Title() const
{
    // Two findings give "Bad STAC`s  (Errors = 2)"; only a severity of Warning changes the word.
    return Name +
           fmt::sprintf(Severity == TCheckStatus::Warning ? "  (Warnings = %d)" : "  (Errors = %d)", Items.size());
}

TCheckStatus TSectionNode::Status() const
{
    // std::max compares the enumerators, so they must rise from Ok to the worst. A section without
    // faults stays Ok.
    TCheckStatus worst = TCheckStatus::Ok;
    for (const TFaultNode& fault : Faults)
        worst = std::max(worst, fault.Status());
    return worst;
}

TSections CheckSite(const TSiteData& site)
{
    TSections sections;
    // The array fixes the order of the sections in the tree and in the report. A new section needs
    // a function of this same signature and a place in this list.
    for (const auto check : {CheckOSP, CheckIFC, CheckSYS, CheckTraffic, CheckPatches})
        sections.push_back(check(site));
    return sections;
}

std::string ReportText(const TSections& sections)
{
    std::string text;
    for (const TSectionNode& section : sections) {
        text += fmt::sprintf("%s\r\n", section.Name);
        // A fault gets its heading line with or without items.
        for (const TFaultNode& fault : section.Faults) {
            text += fmt::sprintf("   %s  (Errors = %d)\r\n", fault.Title(), fault.Items.size());
            // For a cable CAB1 the line reads, after six spaces, "CAB1   --   Cable=24
            // Actual=23".
            for (const TFaultItem& item : fault.Items)
                text += fmt::sprintf("      %s   --   %s\r\n", item.Text, item.Info);
        }
    }
    return text;
}
