/*
 * Builds the network. NODE ids are listed first, and then every BRCH reach adds its end nodes if
 * they are not yet listed. With no reaches, the nodes are dropped and a chain through the FLBO
 * boundary nodes is built instead. If that also fails, Read throws code 53. Last, each node gets a
 * floodplain flag from the OBID entities. Node indices are positions in nodes_, found by linear
 * search, and AddNode returns the existing index for a repeated id, so ids stay unique.
 */
#include "demosim/DemoNetwork.h"

#include <algorithm>

#include "base/EntityParser.h"
#include "base/Failure.h"
#include "base/NumberText.h"
#include "entity/EntityFile.h"

namespace vld::demosim {

namespace {

constexpr double kChainReachLength = 1000.0;
constexpr double kShortestReach = 1.0;  // a zero or missing length would make a reach conduct without bound

}  // namespace

DemoNetwork DemoNetwork::Read(const std::string& topologyFile, const std::string& connectionFile,
                              const std::string& objectFile) {
    DemoNetwork network;
    network.ReadTopology(topologyFile);
    if (network.reaches_.empty()) {
        // Dropping the NODE-only points makes the chain hold just the boundary nodes and start at
        // index 0.
        network.nodes_.clear();
        network.ChainBoundaryNodes(connectionFile);
    }
    if (network.reaches_.empty()) {
        throw Failure(
            53, "No reaches in " + topologyFile + " and fewer than two boundary nodes in " + connectionFile);
    }
    network.MarkFloodplainConnections(objectFile);
    return network;
}

int DemoNetwork::NodeIndex(const std::string& id) const {
    const auto found = std::find(nodes_.begin(), nodes_.end(), id);
    return found == nodes_.end() ? -1 : static_cast<int>(found - nodes_.begin());
}

int DemoNetwork::ReachIndex(const std::string& id) const {
    const auto found =
        std::find_if(reaches_.begin(), reaches_.end(), [&](const Reach& reach) { return reach.id == id; });
    return found == reaches_.end() ? -1 : static_cast<int>(found - reaches_.begin());
}

int DemoNetwork::AddNode(const std::string& id) {
    const int existing = NodeIndex(id);
    if (existing >= 0) {
        return existing;
    }
    nodes_.push_back(id);
    return static_cast<int>(nodes_.size()) - 1;
}

void DemoNetwork::ReadTopology(const std::string& topologyFile) {
    for (const std::string& id : EntityFile::ReadEntityIds(topologyFile, "NODE")) {
        AddNode(id);
    }
    bool ok = false;
    for (const std::string& body : EntityFile::ReadAllEntities(topologyFile, "BRCH", ok)) {
        const std::string from = EntityParser::GetAttributeValue(body, "bn");
        const std::string to = EntityParser::GetAttributeValue(body, "en");
        // A reach with a missing end, or one that loops back to its own node, is skipped.
        if (from.empty() || to.empty() || from == to) {
            continue;
        }
        // A zero or unreadable length is raised to 1 m.
        const double length = LeadingNumber(EntityParser::GetAttributeValue(body, "al"));
        reaches_.push_back({EntityParser::GetAttributeValue(body, "id"), AddNode(from), AddNode(to),
                            std::max(length, kShortestReach)});
    }
}

void DemoNetwork::ChainBoundaryNodes(const std::string& connectionFile) {
    for (const std::string& id : EntityFile::ReadEntityIds(connectionFile, "FLBO")) {
        // before is the last index so far, and a reach is added only when the id is new. Example:
        // FLBO A, B, A, C gives R1 from 0 to 1, nothing for the repeated A, and R2 from 1 to 2.
        // The first node has before -1 and gets no reach.
        const int before = static_cast<int>(nodes_.size()) - 1;
        const int node = AddNode(id);
        if (before >= 0 && node > before) {
            reaches_.push_back({"R" + std::to_string(node), before, node, kChainReachLength});
        }
    }
}

void DemoNetwork::MarkFloodplainConnections(const std::string& objectFile) {
    // Sized to the nodes even when there is no object file, so OpensOntoFloodplain can index every
    // node.
    floodplain_.assign(nodes_.size(), false);
    if (objectFile.empty()) {
        return;
    }
    bool ok = false;
    for (const std::string& body : EntityFile::ReadAllEntities(objectFile, "OBID", ok)) {
        const int node = NodeIndex(EntityParser::GetAttributeValue(body, "id"));
        // Only an OBID naming a listed node with ci VLD_CHANNELCONNECTION marks that node.
        if (node >= 0 && EntityParser::GetAttributeValue(body, "ci") == "VLD_CHANNELCONNECTION") {
            floodplain_[static_cast<std::size_t>(node)] = true;
        }
    }
}

}  // namespace vld::demosim
