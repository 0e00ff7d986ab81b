#pragma once

#include <string>
#include <vector>

namespace vld::demosim {

// The calculation points and reaches of the model. From the case's topology file: every NODE entity
// is a calculation point and every BRCH entity a reach from its node "bn" to its node "en" with length
// "al" (metres). A case without reaches there is taken as a chain of reaches, 1000 m each, through the
// boundary nodes (FLBO entities) of its connection file, in file order. A node the object file (OBID
// entities) types as a channel connection opens onto the 2D floodplain.
class DemoNetwork {
  public:
    struct Reach {
        std::string id;
        int from = 0;  // index of the node "bn"
        int to = 0;    // index of the node "en"
        double length = 0.0;
    };

    // Throws Failure when there is nothing to simulate: no reaches and fewer than two boundary nodes.
    static DemoNetwork Read(const std::string& topologyFile, const std::string& connectionFile,
                            const std::string& objectFile = "");

    const std::vector<std::string>& Nodes() const { return nodes_; }
    const std::vector<Reach>& Reaches() const { return reaches_; }
    // -1 when there is no such node or reach.
    int NodeIndex(const std::string& id) const;
    int ReachIndex(const std::string& id) const;
    bool OpensOntoFloodplain(int node) const { return floodplain_[static_cast<std::size_t>(node)]; }

  private:
    int AddNode(const std::string& id);
    void ReadTopology(const std::string& topologyFile);
    void ChainBoundaryNodes(const std::string& connectionFile);
    void MarkFloodplainConnections(const std::string& objectFile);

    std::vector<std::string> nodes_;
    std::vector<Reach> reaches_;
    std::vector<bool> floodplain_;  // per node
};

}  // namespace vld::demosim
