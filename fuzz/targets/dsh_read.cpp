// Image-wrap files from any input: attaching either works, with every face
// image inside the image-wrap folder, or gives -7 with the wrap's properties
// gone; the outer's other properties never change.

#include "fuzzinput.h"
#include "scratch.h"

#include "core/imagewrap.h"
#include "core/model.h"
#include "scenecore/gk.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::writeScratchFile("wrap.dsh", std::string_view(reinterpret_cast<const char*>(data), size));
    IwSetDSHDir(fuzz::scratchFolder().c_str());
    GkHandle file = GkNewFile();
    GkHandle outer = GkLoadNewBoxOuter(GkFileNewLoad(file));
    GkSetString(outer, 0, "kept");

    GkStatus status = GkOuterSetImageWrap(outer, "wrap.dsh", 2);

    FUZZ_CHECK(status == GK_OK || status == GK_NO_IMAGE_WRAP);
    const gk::COuter& o = *gk::lookup<gk::COuter>(outer);
    FUZZ_CHECK((status == GK_OK) == (o.props().find(3237) != nullptr));
    FUZZ_CHECK((status == GK_OK) == (o.props().find(3236) != nullptr));
    FUZZ_CHECK(o.props().size() == (status == GK_OK ? 3u : 1u));
    if (status == GK_OK) {
        auto wrap = gk::imageWrapOf(o);
        FUZZ_CHECK(wrap.has_value());
        for (const std::string& image : wrap->faceImages)
            FUZZ_CHECK(image.empty() || image.rfind(fuzz::scratchFolder(), 0) == 0);
    }
    GkDeleteFile(file);
    IwSetDSHDir(nullptr);
    return 0;
}
