/*
 * Plans a sample site in memory, then stores it through the client. GenerateSite runs one
 * TRackPlanner for each rack, and all of them append to one TSitePlan, whose rows refer to each
 * other by place. The rows are then sent so that whatever is referred to comes first: sites,
 * traffic, nodes, ports. Each batch gives the stored IDs that replace the places in the next one.
 * Patches follow as updates, since ports point at one another. Nothing is random, so the same port
 * count gives the same plan.
 */
#include "sample/SiteGenerator.h"

#include "model/Model.Ports.h"
#include "model/Model.Sites.h"

#include <algorithm>
#include <deque>

namespace {

struct TPlace {
    std::string Stac, Name;
};

const TPlace Home = {"KBTX", "Kingsbridge Exchange"};
const std::vector<TPlace> Neighbours = {
    {"ALDX", "Alder Road"}, {"BRVS", "Brookvale South"}, {"CHAM", "Chamber Street"}, {"DNHL", "Dunhill"},
    {"LKSD", "Lakeside"},   {"MRKT", "Market Square"},   {"NTHG", "Northgate"},      {"WSTF", "Westfield Data Centre"},
};

// Where one side of a cable ends.
struct TFrame {
    TShelfType ShelfType;
    std::string Rack;
    int Shelf;
};

// Until the site is stored, a row's ID is its place in its list, from 1.
struct TSitePlan {
    std::vector<TOrmTraffic> Traffic;
    std::vector<TOrmNode> Nodes;
    std::vector<TOrmPort> Ports;
};

// The reference holds only until the next Append to the same list, which may move the rows.
template <class T>
T& Append(std::vector<T>& rows)
{
    T& row = rows.emplace_back();
    row.ID = TID(rows.size());
    return row;
}

// So many per cent of the ports, in whole pairs.
std::int64_t InUse(std::int64_t ports, int percent)
{
    // Rounds down to whole pairs: 84 per cent of 48 is 48 * 84 / 200 = 20 pairs, so 40 ports.
    return ports * percent / 200 * 2;
}

// One rack of cables, with the rack of equipment that it feeds. Both stand in a row of their own.
class TRackPlanner {
public:
    TRackPlanner(TSitePlan& plan, int index, int portCount)
        : FPlan(plan), FIndex(index), FPortCount(portCount), FLastPort(plan.Ports.size() + size_t(portCount)),
          FRoute(index % 2 == 0 ? nrA : nrB), FRack(fmt::format("{}{}01", index + 1, NodeRouteCaptions[FRoute])),
          FEquipmentRack(fmt::format("{}{}08", index + 1, NodeRouteCaptions[FRoute]))
    {
    }

    // The cables and the splitter come first, and the two systems fill the rack up to its port
    // count. Of 1000 ports, the first take 702, DWDM gets 298 / 4 * 2 = 148, and Router the
    // remaining 150. In the smallest rack, with 100 ports, cables and splitter take 64, so the
    // unsigned subtraction does not wrap. AddCircuits must be last, because it uses up the queues
    // that the other steps fill.
    void Plan()
    {
        constexpr TShelfType panels[] = {stFOMS, stFMT, stFOMS};
        AddOspCable(144, st3M, 1, FRoute);
        AddOspCable(96, stFACT, 8, FIndex % 10 == 2 ? nrAB : FRoute);
        AddOspCable(144, FIndex % 2 == 0 ? stODF : stBlock, 2, FRoute);
        AddOspCable(48, stMFPS, 3, FRoute);
        AddIfcCable(48, "DWDM", {panels[FIndex % 3], FRack, 4}, {stFOMS, FEquipmentRack, 10});
        AddIfcCable(36, "Router", {stOFTP_3F, FRack, 5}, {stOFTP_3F, FEquipmentRack, 11});
        AddIfcCable(48, "OLT", {stOFTP_4F, FRack, 6}, {stBreakout, FEquipmentRack, 12});
        AddSplitter();
        AddSystem("DWDM", 1, -1, (FLastPort - FPlan.Ports.size()) / 4 * 2);
        AddSystem("Router", 2, 0, FLastPort - FPlan.Ports.size());
        AddCircuits();
    }

private:
    using TFreePorts = std::deque<TID>;

    // IDs count from 1, so 0, which stands for no port, must not be passed.
    TOrmPort& Port(TID id) { return FPlan.Ports[size_t(id - 1)]; }

    // The usual cable size nearest below this rack's share of a full one.
    int Fibres(int inFullRack) const
    {
        // In a rack of 500 ports, a full size of 144 gives 72 fibres. A share below 6 still gives
        // 4, and a rack above 1000 ports counts as 1000.
        int fibres = 4;
        for (const int size : {6, 12, 24, 36, 48, 72, 96, 144}) {
            if (size <= inFullRack * std::min(FPortCount, 1000) / 1000)
                fibres = size;
        }
        return fibres;
    }

    TOrmNode& AddNode(TEnumNode kind, const std::string& type)
    {
        TOrmNode& node = Append(FPlan.Nodes);
        node.Node = kind;
        node.NodeType = type;
        return node;
    }

    TOrmPort& AddPort(const TOrmNode& node, TPortType type, int number)
    {
        TOrmPort& port = Append(FPlan.Ports);
        port.NodeID = node.ID;
        port.PortType = type;
        port.PortNo = number;
        port.SubShelf = -1;
        return port;
    }

    TOrmPort& AddFibre(const TOrmNode& cable, TPortType type, const TFrame& frame, int number)
    {
        const bool faceplates = frame.ShelfType == stOFTP_3F || frame.ShelfType == stOFTP_4F;
        const bool subdivided = faceplates || frame.ShelfType == st3M || frame.ShelfType == stODF;
        const int positions = frame.ShelfType == st3M ? 24 : subdivided ? 12 : frame.ShelfType == stBlock ? 144 : 48;
        // A full group moves on to the next CDFVR where the shelf is subdivided, and otherwise to
        // the next shelf. Fibre 30 on st3M is in group 1, so it gets CDFVR 4 and position 6 on the
        // same shelf. Fibre 60 on stFACT, which starts at shelf 8, gets shelf 9 and position 12.
        const int group = (number - 1) / positions;

        TOrmPort& port = AddPort(cable, type, number);
        port.ShelfType = frame.ShelfType;
        port.TermType = type == ptOSP ? omSCAPC : omLCPC;
        port.Rack = frame.Rack;
        port.SB = frame.Shelf + (subdivided ? 0 : group);
        port.CDFVR = frame.ShelfType == st3M ? 2 + 2 * group : subdivided ? 1 + group : 1;
        port.PortPos = (number - 1) % positions + 1;
        return port;
    }

    void AddOspCable(int fullSize, TShelfType shelfType, int shelf, TNodeRoute route)
    {
        // Counted over all racks and before the cable is added, so the first is 0. Serial 9 goes
        // to neighbour 9 % 8 = 1 as NodeNo 2, which keeps the numbers to one neighbour distinct.
        const size_t serial = size_t(std::ranges::count(FPlan.Nodes, enOSP, &TOrmNode::Node));
        const TPlace& place = Neighbours[serial % Neighbours.size()];
        TOrmNode& cable = AddNode(enOSP, CableTypeList[serial % 3 % 2]);
        cable.Route = route;
        // The two ends are put in alphabetical order, whichever of them is Home.
        cable.StacA = std::min(Home.Stac, place.Stac);
        cable.StacB = std::max(Home.Stac, place.Stac);
        cable.NodeNo = std::int64_t(serial / Neighbours.size() + 1);
        cable.SetNumPorts(Fibres(fullSize));
        if (serial % 5 == 0)
            cable.Notes = "Enters by the north duct.\nJoint at manhole 14.";
        for (int number = 1; number <= cable.NumPorts; ++number) {
            TOrmPort& port = AddFibre(cable, ptOSP, {shelfType, FRack, shelf}, number);
            port.RSST = place.Stac;
            port.Distance = 2.5 + double(serial % 17) * 1.125;
            port.Notes = number == 5 && serial % 4 == 0 ? "High loss" : "";
            // Only the first half is queued for circuits; the other fibres stay spare.
            if (number <= InUse(cable.NumPorts, 50))
                FOspPorts.push_back(port.ID);
        }
    }

    void AddIfcCable(int fullSize, const std::string& equipment, const TFrame& ospSide, const TFrame& equipmentSide)
    {
        TOrmNode& cable = AddNode(enIFC, equipment);
        cable.Route = FRoute;
        cable.StacA = cable.StacB = Home.Stac;
        cable.NumPorts = Fibres(fullSize);
        // Counted after the cable is added, so that the first one gets 1.
        cable.SetNodeNo(std::ranges::count(FPlan.Nodes, enIFC, &TOrmNode::Node));
        for (int number = 1; number <= cable.NumPorts; ++number) {
            // The ID is copied at once, as the next AddFibre may move the ports. The equipment
            // side is added straight after, so its ID is this one plus 1, which AddCircuits relies
            // on.
            const TID id = AddFibre(cable, ptIFC_OSP, ospSide, number).ID;
            AddFibre(cable, ptIFC_EQU, equipmentSide, number);
            if (number <= InUse(cable.NumPorts, 84))
                FIfcFibres.push_back(id);
        }
    }

    TOrmNode& AddSystemNode(const std::string& type)
    {
        TOrmNode& system = AddNode(enSYS, type);
        system.NodeName = fmt::format("{}-{}-{:02}", Home.Stac, UpperAscii(type), FIndex + 1);
        return system;
    }

    TOrmPort& AddSystemPort(const TOrmNode& system, int number)
    {
        TOrmPort& port = AddPort(system, ptSYS, number);
        port.ShelfType = stSystem;
        port.RSST = system.NodeType;
        return port;
    }

    // Makes six ports: one end each for numbers 1 and 2, two ends each for 3 and 4. None is
    // queued, so no circuit uses them.
    void AddSplitter()
    {
        const TOrmNode& splitter = AddSystemNode("Splitter");
        for (int number = 1; number <= 4; ++number) {
            for (const std::string& end : number <= 2 ? TTexts{"IN"} : TTexts{"OUT 1", "OUT 2"}) {
                TOrmPort& port = AddSystemPort(splitter, number);
                port.TermType = omLCAPC;
                port.CustPort = fmt::format("{}S3P{} {}", FEquipmentRack, number, end);
            }
        }
    }

    void AddSystem(const std::string& type, int shelf, int subShelf, size_t portCount)
    {
        constexpr int portsPerCard = 16;
        const TOrmNode& system = AddSystemNode(type);
        // Two ports share each number, first pdTXO and then pdRXI. For i = 35 the number is 18, on
        // card 2 at position 2. InUse queues whole pairs, so the two fibres of a circuit get both
        // directions of one number.
        for (int i = 0; i < int(portCount); ++i) {
            TOrmPort& port = AddSystemPort(system, i / 2 + 1);
            port.Rack = FEquipmentRack;
            port.SB = shelf;
            port.SubShelf = subShelf;
            port.CDFVR = i / 2 / portsPerCard + 1;
            port.PortPos = i / 2 % portsPerCard + 1;
            port.PortDir = i % 2 == 0 ? pdTXO : pdRXI;
            if (i < InUse(std::int64_t(portCount), 60))
                FSystemPorts.push_back(port.ID);
        }
    }

    TID AddTraffic(const std::string& farStac)
    {
        TOrmTraffic& traffic = Append(FPlan.Traffic);
        // The first traffic, if it goes to ALDX, is named "ALDX-KBTX OEG 0001" and has the circuit
        // "CCT 52007".
        traffic.TrafficName = fmt::format("{}-{} {} {:04}", std::min(Home.Stac, farStac), std::max(Home.Stac, farStac),
                                          traffic.ID % 3 == 0 ? "10G" : "OEG", traffic.ID);
        traffic.CircuitName = traffic.ID % 4 == 0 ? "" : fmt::format("CCT {}", 52000 + traffic.ID * 7);
        return traffic.ID;
    }

    static TID Take(TFreePorts& ports)
    {
        const TID id = ports.front();
        ports.pop_front();
        return id;
    }

    // Sets both sides, so that the patch can be followed from either port.
    void Patch(TID a, TID b, TID trafficID)
    {
        Port(a).PatchedToID = b;
        Port(b).PatchedToID = a;
        Port(a).TrafficID = Port(b).TrafficID = trafficID;
    }

    // A circuit takes a pair of fibres to a system, by an IFC cable while there is one, or else on to another cable.
    void AddCircuits()
    {
        // Without system ports a circuit takes two fibres from the front and two from the back,
        // hence four. In a rack of 1000 ports, 216 fibres are queued: 110 go by IFC cables, 68
        // straight to a system, 36 are joined to each other, and 2 are left over.
        while (FOspPorts.size() >= 4) {
            const TID trafficID = AddTraffic(Port(FOspPorts.front()).RSST);
            for (int fibre = 0; fibre < 2; ++fibre) {
                const TID ospPort = Take(FOspPorts);
                if (FSystemPorts.empty()) {
                    Patch(ospPort, FOspPorts.back(), trafficID);
                    FOspPorts.pop_back();
                } else if (FIfcFibres.empty()) {
                    Patch(ospPort, Take(FSystemPorts), trafficID);
                } else {
                    const TID ospSide = Take(FIfcFibres);
                    Patch(ospPort, ospSide, trafficID);
                    // The equipment side of the same IFC fibre.
                    Patch(ospSide + 1, Take(FSystemPorts), trafficID);
                }
            }
        }
        AddTraffic(Neighbours[size_t(FIndex) % Neighbours.size()].Stac); // ordered, but not patched yet
    }

    TSitePlan& FPlan;
    int FIndex;
    int FPortCount;
    // The size that the plan's port list has once this rack is complete.
    size_t FLastPort;
    // Must stay declared before the rack names, which are built from it during construction.
    TNodeRoute FRoute;
    std::string FRack, FEquipmentRack;
    TFreePorts FOspPorts, FIfcFibres, FSystemPorts; // to be patched; an IFC fibre by its OSP side
};

// Works on copies, so that the plan keeps its places for later steps. Callers look the stored IDs
// up by a row's place, and so rely on getting them in the order of the rows.
template <class T>
TResult<std::vector<TID>> AddAll(TRestClient& client, const std::vector<T>& rows, const std::string& userName,
                                 auto prepare)
{
    TRestBatch batch = client.NewBatch(&T::Table());
    for (T row : rows) {
        row.SetAuthor(userName);
        prepare(row);
        batch.Add(row);
    }
    return client.Send(batch);
}

} // namespace

TResult<TID> GenerateSite(TRestClient& client, int portCount, const std::string& userName)
{
    TSitePlan plan;
    // At least 300 ports in at least 3 racks, so that no rack has fewer than 100.
    portCount = std::max(portCount, 300);
    const int racks = std::max(3, portCount / 1000);
    // The first racks take one port more until the remainder is used up: 3002 ports make racks of
    // 1001, 1001 and 1000.
    for (int rack = 0; rack < racks; ++rack)
        TRackPlanner(plan, rack, portCount / racks + (rack < portCount % racks)).Plan();

    // Home comes first, so that the front ID below is that of the site to which all other rows
    // belong.
    std::vector<TOrmSite> sites(Neighbours.size() + 1);
    for (size_t i = 0; i < sites.size(); ++i) {
        const TPlace& place = i == 0 ? Home : Neighbours[i - 1];
        sites[i].SiteSTAC = place.Stac;
        sites[i].SiteName = place.Name;
    }
    const auto siteIDs = AddAll(client, sites, userName, [](TOrmSite&) {});
    if (!siteIDs)
        return siteIDs.Failure();
    const TID siteID = siteIDs->front();

    const auto inSite = [siteID](auto& row) { row.SiteID = siteID; };
    const auto trafficIDs = AddAll(client, plan.Traffic, userName, inSite);
    // If the traffic failed, its failure is passed on and no nodes are sent.
    const auto nodeIDs = trafficIDs ? AddAll(client, plan.Nodes, userName, inSite) : trafficIDs;
    if (!nodeIDs)
        return nodeIDs.Failure();

    // Turns a place into a stored ID: 1 gives the first one, and 0 stays 0, for no reference.
    const auto stored = [](const std::vector<TID>& ids, TID place) { return place > 0 ? ids[size_t(place - 1)] : 0; };
    const auto portIDs = AddAll(client, plan.Ports, userName, [&](TOrmPort& port) {
        port.SiteID = siteID;
        port.NodeID = stored(*nodeIDs, port.NodeID);
        port.TrafficID = stored(*trafficIDs, port.TrafficID);
        // The partner may have no stored ID yet. The plan's own row keeps the place for the
        // updates below.
        port.PatchedToID = 0;
    });
    if (!portIDs)
        return portIDs.Failure();

    TRestBatch patches = client.NewBatch(&TOrmPort::Table());
    for (TOrmPort& port : plan.Ports) {
        port.ID = stored(*portIDs, port.ID);
        port.PatchedToID = stored(*portIDs, port.PatchedToID);
        // NodeID and TrafficID still hold places in these rows, so the update names the one field
        // that is ready.
        if (port.IsPatched())
            patches.Update(port, "PatchedToID");
    }
    if (const auto sent = client.Send(patches); !sent)
        return sent.Failure();
    return siteID;
}
