// The container pictures the reports and exports place on their pages: one kernel
// context a container, prepared off screen by drawing it once into the hidden
// picture 7.

#include "results/frmmvg.h"

#include "results/outertree.h"
#include "results/picturebox.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewsetup.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

namespace results {

void frmMVG::PrepareContainerContext(int16_t n, int16_t purpose)
{
    const int32_t id = common::ContainerDiagramId(n);
    const GkHandle outer = FindDiagramOuter(id);
    if (outer <= 0)
        return;
    const std::string key = purpose == 1 ? std::string("nqContextExportWPP") : "nqContextOrder" + std::to_string(n);
    if (const GkHandle old = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey); old > 0)
        common::LastKernelStatus() = GkLoadDeleteContext(old);
    PictureBox* box = picture(7);
    box->hide();
    box->setGeometry(100000, 100, 200, 200);
    GkHandle context = 0;
    if (purpose == 1) {
        context = common::NewDiagramContext(outer, key, 200, 200, 1, 1);
        common::SetWordProp(context, common::PropProjection, 1);
    } else {
        for (uint16_t face = 0; face < 6; ++face)
            common::SetWordProp(outer, static_cast<uint16_t>(common::PropShowFaceA + face), face < 3 ? 0 : 1);
        context = common::NewDiagramContext(outer, key, 200, 200, 1, 1);
        const int32_t pictureTwo = diagramTable().cell(2, DiagramTable::ViewMode);
        if (pictureTwo == 9) {
            PrepareSideViewContexts(outer, key);
            return;
        }
        common::SetWordProp(context, common::PropProjection, pictureTwo == 4 ? 0 : 1);
    }
    SetDiagramDimensionLabels(context, outer, id, 0, "11111");
    common::SetWordProp(context, common::PropDrawingFactor, 10);
    box->drawWith([&](GkDevice device) {
        common::LastKernelStatus() = GkLoadDraw(common::currentLoad(), context, device, 0);
    });
}

} // namespace results
