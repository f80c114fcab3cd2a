#pragma once
// The products and containers of the current solution in the order the results
// window's spinners step through them: each with its diagram id and the name it
// is shown by (its title, else "Product #k" or "Container #k").

#include <cstdint>
#include <string>
#include <vector>

namespace results {

struct DiagramListEntry {
    int32_t diagramId = 0;
    std::string name;
};

class DiagramLists {
public:
    // Reads the lists from the current load: the product outers found among
    // product numbers 1-200 (at most productCount of them) and containers
    // 1 to containerCount, a missing container left as an empty entry.
    void build(int16_t productCount, int16_t containerCount);

    const std::vector<DiagramListEntry>& products() const { return m_products; }
    const std::vector<DiagramListEntry>& containers() const { return m_containers; }
    // The diagram id of entry k (from 1); 0 outside the list.
    int32_t productId(int16_t k) const { return idAt(m_products, k); }
    int32_t containerId(int16_t k) const { return idAt(m_containers, k); }
    // The name of the entry of that diagram id; empty when there is none.
    std::string productName(int32_t diagramId) const { return nameOf(m_products, diagramId); }
    std::string containerName(int32_t diagramId) const { return nameOf(m_containers, diagramId); }

private:
    static int32_t idAt(const std::vector<DiagramListEntry>& list, int16_t k);
    static std::string nameOf(const std::vector<DiagramListEntry>& list, int32_t diagramId);

    std::vector<DiagramListEntry> m_products;
    std::vector<DiagramListEntry> m_containers;
};

} // namespace results
