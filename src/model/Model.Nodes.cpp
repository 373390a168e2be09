#include "model/Model.Nodes.h"

const TOrmTable& TOrmNode::Table()
{
    static const TOrmTable table = RecordTable("Node", {
                                                           Field<&TOrmNode::SiteID>("SiteID"),
                                                           EnumField<&TOrmNode::Node>(EnumNodeCaptions, "Node"),
                                                           Field<&TOrmNode::NodeType>("NodeType"),
                                                           Field<&TOrmNode::NodeNo>("NodeNo"),
                                                           Field<&TOrmNode::NumPorts>("NumPorts"),
                                                           EnumField<&TOrmNode::Route>(NodeRouteCaptions, "Route"),
                                                           Field<&TOrmNode::StacA>("StacA"),
                                                           Field<&TOrmNode::StacB>("StacB"),
                                                           Field<&TOrmNode::NodeName>("NodeName"),
                                                       });
    return table;
}

void TOrmNode::BuildNodeName()
{
    if (Node == enOSP)
        NodeName = fmt::sprintf("%s-%s %s %.2d/%d", StacA, StacB, NodeType, NodeNo, NumPorts);
    else if (Node == enIFC)
        NodeName = fmt::sprintf("%s-%s TF%.4d", StacA, StacB, NodeNo);
}
