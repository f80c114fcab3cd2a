#include "core/imagewrap.h"

#include "core/changes.h"
#include "core/model.h"

#include "platform/ini.h"
#include "platform/paths.h"

#include <filesystem>
#include <map>

namespace gk {
namespace {

constexpr std::string_view kSection = "DSH";
constexpr long kVersion = 1;
constexpr std::size_t kMaxCached = 1024;
constexpr const char* kFaceKeys[6] = {"FaceA", "FaceB", "FaceC", "FaceD", "FaceE", "FaceF"};

std::string& folder()
{
    static std::string f;
    return f;
}

// Wraps read so far, by the DSH file's full path; a failed read is kept too, so
// drawing does not read a broken file again for every picture.
std::map<std::string, std::optional<ImageWrap>>& cache()
{
    static std::map<std::string, std::optional<ImageWrap>> c;
    return c;
}

// A wrap read again may show other images than pictures drawn before it showed.
void remember(const std::string& path, std::optional<ImageWrap> wrap)
{
    auto& c = cache();
    if (c.size() >= kMaxCached && !c.count(path))
        c.clear();
    if (c.count(path) || c.empty())
        noteModelChange();
    c[path] = std::move(wrap);
}

std::optional<std::string> pathOf(std::string_view name, std::string& error)
{
    if (folder().empty()) {
        error = "no image-wrap folder set";
        return std::nullopt;
    }
    if (!platform::paths::isPlainComponent(name)) {
        error = "not a plain file name";
        return std::nullopt;
    }
    // The choosers list names upper-cased; the file on disk keeps its own case.
    if (auto found = platform::paths::findShipped(folder(), name))
        return found->string();
    return (std::filesystem::path(folder()) / std::string(name)).string();
}

std::optional<ImageWrap> readFile(const std::string& path, std::string& error)
{
    std::string why;
    platform::ini::Profile dsh = platform::ini::Profile::read(path, &why);
    if (!dsh.findValue(kSection, "Version")) {
        error = why.empty() ? "no [DSH] section with a version" : why;
        return std::nullopt;
    }
    if (dsh.getInt(kSection, "Version", 0) != kVersion) {
        error = "image-wrap version not 1";
        return std::nullopt;
    }
    ImageWrap wrap;
    bool any = false;
    std::filesystem::path beside = std::filesystem::path(path).parent_path();
    for (std::size_t f = 0; f < wrap.faceImages.size(); ++f) {
        auto image = dsh.findValue(kSection, kFaceKeys[f]);
        if (!image || image->empty())
            continue;
        if (!platform::paths::isPlainComponent(*image)) {
            error = std::string(kFaceKeys[f]) + " is not a plain file name";
            return std::nullopt;
        }
        wrap.faceImages[f] = (beside / *image).string();
        any = true;
    }
    if (!any) {
        error = "names no face image";
        return std::nullopt;
    }
    return wrap;
}

} // namespace

void setImageWrapFolder(std::string_view f)
{
    folder() = std::string(f);
    noteModelChange();
}

const std::string& imageWrapFolder()
{
    return folder();
}

std::optional<ImageWrap> readImageWrap(std::string_view name, std::string& error)
{
    auto path = pathOf(name, error);
    if (!path)
        return std::nullopt;
    auto wrap = readFile(*path, error);
    remember(*path, wrap);
    return wrap;
}

AttachResult attachImageWrap(COuter& outer, std::string_view name, int16_t mode, std::string& error)
{
    if (mode != kImageWrapMode) {
        error = "image-wrap mode " + std::to_string(mode) + " unknown";
        return AttachResult::OutOfRange;
    }
    if (!readImageWrap(name, error)) {
        outer.props().remove(prop::ImageMode);
        outer.props().remove(prop::ImageFile);
        return AttachResult::NotAttached;
    }
    outer.props().set(prop::ImageMode, mode);
    outer.props().set(prop::ImageFile, std::string(name));
    return AttachResult::Ok;
}

std::optional<ImageWrap> imageWrapOf(const COuter& outer)
{
    const std::string* name = outer.props().getString(prop::ImageFile);
    if (!name)
        return std::nullopt;
    std::string error;
    auto path = pathOf(*name, error);
    if (!path)
        return std::nullopt;
    auto it = cache().find(*path);
    if (it != cache().end())
        return it->second;
    auto wrap = readFile(*path, error);
    remember(*path, wrap);
    return wrap;
}

} // namespace gk
