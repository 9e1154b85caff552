#include "nc/gx_nc_project_archive.h"

#include <vector>

namespace {

void ReadNodeValues(GxNcReadArchive& archive, GxNcLayerNode& node) {
    archive.Value("m_LayerName", node.m_LayerName);
    archive.Value("m_LayerIndex", node.m_LayerIndex);
}

}  // namespace

void GxNcReadArchive::LayerTree(const char* name, GxSimpleTree& tree) {
    tree.Clear();
    if (!Ok() || !m_Reader.ReadTreeBegin(name))
        return;
    // The nodes whose end marker is still to come, each with its last child so far.
    struct Open {
        GxSimpleNode* node;
        GxSimpleNode* lastChild;
    };
    std::vector<Open> open;
    GxSimpleNode* lastTop = nullptr;
    while (Ok()) {
        const int type = m_Reader.PeekValueType();
        if (type == VALTYPE_TreeStratumBegin) {
            m_Reader.ReadTreeStratumBegin();
            auto* node = new GxNcLayerNode;
            if (open.empty()) {
                if (lastTop)
                    tree.InsertAfter(lastTop, node, GxSimpleTree::kDropOld);
                else
                    tree.InsertTop(node, GxSimpleTree::kDropOld);
                lastTop = node;
            } else {
                Open& parent = open.back();
                if (parent.lastChild)
                    tree.InsertAfter(parent.lastChild, node, GxSimpleTree::kDropOld);
                else
                    tree.InsertChild(parent.node, node, GxSimpleTree::kDropOld);
                parent.lastChild = node;
            }
            ReadNodeValues(*this, *node);
            open.push_back({node, nullptr});
        } else if (type == VALTYPE_TreeStratumEnd && !open.empty()) {
            m_Reader.ReadTreeStratumEnd();
            open.pop_back();
        } else {
            break;
        }
    }
    if (Ok() && !open.empty()) {
        // Let the reader name what stands where the end of the node should be.
        m_Reader.ReadTreeStratumEnd();
    }
    if (Ok())
        m_Reader.ReadTreeEnd();
}

void GxNcWriteArchive::LayerTree(const char* name, const GxSimpleTree& tree) {
    m_Ok = m_Writer.WriteTreeBegin(name, "") && m_Ok;
    // Depth first without recursion: after a node's values come its children,
    // then its end marker, then its next sibling.
    const GxSimpleNode* node = tree.GetTop();
    while (node) {
        m_Ok = m_Writer.WriteTreeStratumBegin() && m_Ok;
        const auto* layerNode = dynamic_cast<const GxNcLayerNode*>(node);
        Value("m_LayerName", layerNode ? layerNode->m_LayerName : std::u16string());
        Value("m_LayerIndex", layerNode ? layerNode->m_LayerIndex : GxS32{-1});
        if (node->GetFirstChild()) {
            node = node->GetFirstChild();
            continue;
        }
        // Close this node and every ancestor that has no further sibling.
        while (node) {
            m_Ok = m_Writer.WriteTreeStratumEnd() && m_Ok;
            if (node->GetNextSibling()) {
                node = node->GetNextSibling();
                break;
            }
            node = node->GetParent();
        }
    }
    m_Ok = m_Writer.WriteTreeEnd() && m_Ok;
}
