/*
 * Builds two lists of diagram ids with display names, one for products and one for containers, and
 * looks entries up by position or by id. A name is the diagram's trimmed title, or a numbered
 * stand-by when the title is blank.
 */
#include "results/diagramlists.h"

#include "results/viewernames.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <platform/text.h>

#include <algorithm>

namespace results {

namespace {

constexpr int kProductNumbers = 200;

std::string titleOr(GkHandle outer, const std::string& fallback)
{
    const std::string title = platform::text::trim(common::GetStringProp(outer, common::PropTitle));
    return title.empty() ? fallback : title;
}

} // namespace

void DiagramLists::build(int16_t productCount, int16_t containerCount)
{
    m_products.assign(static_cast<std::size_t>(std::max<int16_t>(productCount, 0)), {});
    m_containers.assign(static_cast<std::size_t>(std::max<int16_t>(containerCount, 0)), {});
    std::size_t k = 0;
    // Product numbers may have gaps, so the found ones are packed: with only products 1 and 3
    // present, 3 becomes the second entry, "Product #2" if untitled.
    for (int p = 1; p <= kProductNumbers && k < m_products.size(); ++p) {
        const int32_t id = common::ProductDiagramId(p);
        const GkHandle outer = FindDiagramOuter(id);
        if (outer == 0)
            continue;
        ++k;
        m_products[k - 1] = {id, titleOr(outer, "Product #" + std::to_string(k))};
    }
    // Containers are not packed: number v stays at element v - 1, and one without a diagram leaves
    // its entry as assigned above.
    for (int v = 1; v <= containerCount; ++v) {
        const int32_t id = common::ContainerDiagramId(v);
        if (const GkHandle outer = FindDiagramOuter(id); outer != 0)
            m_containers[static_cast<std::size_t>(v - 1)] = {id, titleOr(outer, "Container #" + std::to_string(v))};
    }
}

// k counts from 1; a position outside the list gives 0.
int32_t DiagramLists::idAt(const std::vector<DiagramListEntry>& list, int16_t k)
{
    return k >= 1 && static_cast<std::size_t>(k) <= list.size() ? list[static_cast<std::size_t>(k - 1)].diagramId : 0;
}

std::string DiagramLists::nameOf(const std::vector<DiagramListEntry>& list, int32_t diagramId)
{
    for (const DiagramListEntry& entry : list)
        if (entry.diagramId == diagramId)
            return entry.name;
    return {};
}

} // namespace results
