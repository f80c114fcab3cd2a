#include "loadedit/loadmodel.h"

#include <cmath>

namespace loadedit {
namespace {

constexpr double kPi = 3.141593;

void buildCircleTable(CLoadModel& load)
{
    for (int i = 0; i < 32; ++i) {
        const double angle = i * 11.25 * kPi / 180;
        load.circleCos[std::size_t(i)] = int32_t(std::cos(angle) * 16384);
        load.circleSin[std::size_t(i)] = int32_t(std::sin(angle) * 16384);
    }
}

} // namespace

CLoadModel::CLoadModel()
{
    ResetToNew();
}

CLoadModel::~CLoadModel()
{
    freeInOrder();
}

// Child loads with their products first, then the block copies, the base and the
// layers.
void CLoadModel::freeInOrder()
{
    sceneImage.reset();
    editImage.reset();
    childLoads.clear();
    products.clear();
    blockCopyTypes.clear();
    baseTypes.clear();
    layers.clear();
    firstInnerType = nullptr;
}

void CLoadModel::ResetToNew()
{
    freeInOrder();
    const int32_t child = childFlag;
    static_cast<LoadFields&>(*this) = LoadFields();
    childFlag = child;
    angle1 = angle2 = 30 * kPi / 180;
    layers.push_back(std::make_unique<CLayer>());
    layers.push_back(std::make_unique<CLayer>());
    bindingNotice.clear();
    buildCircleTable(*this);
    // A new load stands as a forced recalculation in view mode 0 leaves it: the
    // chosen side and projection, an empty space, no blocks, the zoom fitted to
    // nothing (1/1, the default kept as the previous zoom).
    previousZoom = zoom;
    zoom = {1, 1, 1};
}

CLayer* CLoadModel::GetLayer(std::size_t index) const
{
    return index < layers.size() ? layers[index].get() : nullptr;
}

CLayer* CLoadModel::GetCurrentLayer() const
{
    return currentLayer >= 0 ? GetLayer(std::size_t(currentLayer)) : nullptr;
}

CLayer* CLoadModel::GetLastLayer() const
{
    return layers.empty() ? nullptr : layers.back().get();
}

InnerTypeSettings CLoadModel::innerTypeSettings() const
{
    InnerTypeSettings settings;
    settings.labelLength = labelLength;
    settings.toInternal.scale = lengthScale;
    settings.toInternal.parentScale = topLevel ? topLevel->lengthScale : 0;
    return settings;
}

int32_t CLoadModel::ToInternalLength(float mm) const
{
    return innerTypeSettings().toInternal(mm);
}

double CLoadModel::ToFileLength(int32_t internal) const
{
    return lengthScale != 0 ? internal / lengthScale : 0;
}

int32_t CLoadModel::ToFileRounded(int32_t internal) const
{
    return int32_t(ToFileLength(internal) + 0.5);
}

void CLoadModel::FreeSceneSprites()
{
    for (TypeList* list : {&products, &blockCopyTypes, &baseTypes})
        for (std::unique_ptr<CInnerType>& type : *list)
            type->FreeMainImages();
}

void CLoadModel::FreeEditViewSprites()
{
    for (TypeList* list : {&products, &baseTypes})
        for (std::unique_ptr<CInnerType>& type : *list)
            type->FreePlanImages();
}

} // namespace loadedit
