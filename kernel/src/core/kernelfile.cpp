#include "core/kernelfile.h"

#include "core/bytes.h"
#include "core/model.h"
#include "core/orientation.h"
#include "platform/files.h"
#include "scenecore/gk.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace gk {
namespace {

constexpr std::array<uint8_t, 4> kMagic = {'G', 'K', 'F', '1'};
constexpr uint16_t kVersion = 1;

// The fewest bytes each element can take, for checking counts against the bytes left.
constexpr std::size_t kMinProperty = 2 + 1 + 2;
constexpr std::size_t kMinOuterClass = 2;
constexpr std::size_t kMinOuterBody = 4 + 2 + 4;
constexpr std::size_t kMinInner = 4 + 12 + 1 + 4 + 4;
constexpr std::size_t kMinContext = 4 + 4 + 4;
constexpr std::size_t kMinReport = 4 + 4 + 11 * 4 + 4 + 4;
constexpr std::size_t kMinFont = 12 + 4;
constexpr std::size_t kMinPage = 4 + 4;
constexpr std::size_t kMinItem = 1 + 4 + 16 + 16 + 12 + 8 + 4 + 4 + 4;

std::size_t faceValueCount(OuterClassType c)
{
    if (c == OuterClassType::VTray)
        return VTrayFaces::kValueCount;
    if (c == OuterClassType::CutAwy)
        return CutAwayFaces::kValueCount;
    return 0;
}

// The report's and its items' fixed fields in file order, for the writer
// (const objects) and the reader alike.
template <class Geometry>
auto geometryFields(Geometry& g)
{
    return std::array{&g.pageWidth, &g.pageHeight, &g.originX,      &g.originY,       &g.marginLeft, &g.marginTop,
                      &g.displayX,  &g.displayY,   &g.displayWidth, &g.displayHeight, &g.zoom};
}

template <class Item>
auto itemInts(Item& i)
{
    return std::array{&i.x, &i.y, &i.width, &i.height, &i.flags, &i.font, &i.fontHeight, &i.bold};
}

template <class Item>
auto itemColours(Item& i)
{
    return std::array{&i.backColour, &i.textColour, &i.lineColour};
}

// --- writing -----------------------------------------------------------------

class Writer {
public:
    std::vector<uint8_t> file(const CKernelFile& f)
    {
        for (uint8_t b : kMagic)
            m_out.u8(b);
        m_out.u16(kVersion);
        m_out.u16(0);
        props(f.props());
        m_out.u32(uint32_t(f.loads().size()));
        for (const auto& load : f.loads())
            this->load(*load);
        return m_out.take();
    }

private:
    void props(const CPropertySet& p)
    {
        m_out.u32(uint32_t(p.size()));
        for (const auto& [id, value] : p.entries()) {
            m_out.u16(id);
            m_out.u8(uint8_t(classOf(value)));
            std::visit([this](const auto& v) { scalar(v); }, value);
        }
    }

    void scalar(double v) { m_out.f64(v); }
    void scalar(const std::string& v) { m_out.string(v); }
    void scalar(uint32_t v) { m_out.u32(v); }
    void scalar(int32_t v) { m_out.i32(v); }
    void scalar(uint16_t v) { m_out.u16(v); }
    void scalar(int16_t v) { m_out.i16(v); }

    void load(const CLoad& l)
    {
        std::unordered_map<const COuter*, int32_t> outerIndex;
        std::unordered_map<const CContext*, int32_t> contextIndex;
        for (const auto& o : l.outers())
            outerIndex.emplace(o.get(), int32_t(outerIndex.size()));
        for (const auto& c : l.contexts())
            contextIndex.emplace(c.get(), int32_t(contextIndex.size()));
        auto indexOf = [](const auto& map, const auto* p) { return p ? map.at(p) : -1; };

        props(l.props());
        m_out.u32(uint32_t(l.outers().size()));
        for (const auto& o : l.outers())
            m_out.u16(uint16_t(o->classType()));
        for (const auto& o : l.outers())
            outer(*o, outerIndex);
        m_out.u32(uint32_t(l.contexts().size()));
        for (const auto& c : l.contexts()) {
            props(c->props());
            m_out.i32(indexOf(outerIndex, c->focus()));
            m_out.i32(indexOf(outerIndex, c->coord()));
        }
        m_out.u32(uint32_t(l.reports().size()));
        for (const auto& r : l.reports())
            report(*r, [&](const CContext* c) { return indexOf(contextIndex, c); });
    }

    void outer(const COuter& o, const std::unordered_map<const COuter*, int32_t>& outerIndex)
    {
        props(o.props());
        faces(o.faces());
        m_out.u32(uint32_t(o.inners().size()));
        for (const auto& i : o.inners()) {
            m_out.u32(uint32_t(outerIndex.at(&i->item())));
            m_out.i32(i->pos().x);
            m_out.i32(i->pos().y);
            m_out.i32(i->pos().z);
            m_out.u8(uint8_t(i->orientation()));
            m_out.i32(i->sequence());
            props(i->props());
        }
    }

    void faces(const COuter::FaceData& data)
    {
        if (auto* v = std::get_if<VTrayFaces>(&data)) {
            std::array<double, VTrayFaces::kValueCount> values;
            flatten(*v, values);
            doubles(values);
        } else if (auto* c = std::get_if<CutAwayFaces>(&data)) {
            std::array<double, CutAwayFaces::kValueCount> values;
            flatten(*c, values);
            doubles(values);
        } else {
            m_out.u16(0);
        }
    }

    void doubles(std::span<const double> values)
    {
        m_out.u16(uint16_t(values.size()));
        for (double v : values)
            m_out.f64(v);
    }

    template <class ContextIndex>
    void report(const CReport& r, ContextIndex contextIndex)
    {
        props(r.props());
        m_out.u32(uint32_t(r.fonts().size()));
        for (const auto& f : r.fonts()) {
            m_out.i32(f.width);
            m_out.i32(f.height);
            m_out.i32(f.weight);
            m_out.string(f.face);
        }
        for (const int32_t* v : geometryFields(r.geometry()))
            m_out.i32(*v);
        m_out.i32(r.currentPage());
        m_out.u32(uint32_t(r.pages().size()));
        for (const auto& page : r.pages()) {
            props(page->props());
            m_out.u32(uint32_t(page->items().size()));
            for (const auto& item : page->items())
                this->item(*item, contextIndex(item->context));
        }
    }

    void item(const CReportItem& i, int32_t context)
    {
        m_out.u8(uint8_t(i.itemKind));
        props(i.props());
        for (const int32_t* v : itemInts(i))
            m_out.i32(*v);
        for (const uint32_t* v : itemColours(i))
            m_out.u32(*v);
        m_out.i32(i.anchorX);
        m_out.i32(i.anchorY);
        m_out.string(i.text);
        m_out.string(i.face);
        m_out.i32(context);
    }

    ByteWriter m_out;
};

// --- reading -----------------------------------------------------------------

[[noreturn]] void refuse(const std::string& why)
{
    throw FormatError(why);
}

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_in(bytes) {}

    void file(CKernelFile& target)
    {
        for (uint8_t b : kMagic)
            if (m_in.u8() != b)
                refuse("not a kernel file");
        if (m_in.u16() != kVersion)
            refuse("unknown kernel file version");
        if (m_in.u16() != 0)
            refuse("unknown kernel file flags");
        CPropertySet fileProps = props();
        uint32_t n = m_in.count(4 * 4);
        std::vector<std::unique_ptr<CLoad>> loads;
        loads.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            loads.push_back(std::make_unique<CLoad>(&target));
            load(*loads.back());
        }
        if (m_in.left() != 0)
            refuse("trailing bytes after the last load");
        target.props() = std::move(fileProps);
        target.adoptLoads(std::move(loads));
    }

private:
    CPropertySet props()
    {
        CPropertySet p;
        uint32_t n = m_in.count(kMinProperty);
        for (uint32_t i = 0; i < n; ++i) {
            uint16_t id = m_in.u16();
            PropertyValue v = value(m_in.u8());
            if (!isSoundProperty(id, v))
                refuse("size property " + std::to_string(id) + " is negative or not a number");
            if (!p.appendAscending(id, std::move(v)))
                refuse("property ids out of order");
        }
        return p;
    }

    PropertyValue value(uint8_t cls)
    {
        switch (PropertyClass(cls)) {
        case PropertyClass::Double: return m_in.f64();
        case PropertyClass::String: return m_in.string();
        case PropertyClass::DWord: return m_in.u32();
        case PropertyClass::Long: return m_in.i32();
        case PropertyClass::Word: return m_in.u16();
        case PropertyClass::Short: return m_in.i16();
        }
        refuse("unknown property class " + std::to_string(cls));
    }

    void load(CLoad& l)
    {
        l.props() = props();
        uint32_t outers = m_in.count(kMinOuterClass + kMinOuterBody);
        std::vector<OuterClassType> classes;
        classes.reserve(outers);
        // Every body stands in the file, so the bytes left must hold at least the
        // bodies the classes ask for (a V-tray's face table is large) before any
        // outer is built: memory stays a small multiple of the file's size.
        std::size_t bodies = 0;
        for (uint32_t i = 0; i < outers; ++i) {
            uint16_t cls = m_in.u16();
            if (cls == 0 || cls > kLastOuterClass)
                refuse("unknown outer class " + std::to_string(cls));
            classes.push_back(OuterClassType(cls));
            bodies += kMinOuterBody + 8 * faceValueCount(classes.back());
        }
        if (bodies > m_in.left())
            refuse("the outers' bodies need " + std::to_string(bodies) + " bytes, " + std::to_string(m_in.left()) +
                   " are left");
        for (OuterClassType cls : classes)
            l.newOuter(cls);
        for (const auto& o : l.outers())
            outer(*o);
        if (hasPlacementCycle(l))
            refuse("an outer places itself");
        uint32_t contexts = m_in.count(kMinContext);
        for (uint32_t i = 0; i < contexts; ++i) {
            CContext& c = l.newContext();
            c.props() = props();
            c.setFocus(outerRef(l, m_in.i32()));
            c.setCoord(outerRef(l, m_in.i32()));
        }
        uint32_t reports = m_in.count(kMinReport);
        for (uint32_t i = 0; i < reports; ++i)
            report(l.newReport());
    }

    COuter* outerRef(const CLoad& l, int32_t index)
    {
        if (index == -1)
            return nullptr;
        if (index < 0 || uint32_t(index) >= l.outers().size())
            refuse("outer reference out of range");
        return l.outers()[std::size_t(index)].get();
    }

    void outer(COuter& o)
    {
        o.props() = props();
        faces(o);
        uint32_t n = m_in.count(kMinInner);
        const auto& outers = o.load().outers();
        for (uint32_t k = 0; k < n; ++k) {
            uint32_t item = m_in.u32();
            if (item >= outers.size())
                refuse("inner item out of range");
            Position p;
            p.x = m_in.i32();
            p.y = m_in.i32();
            p.z = m_in.i32();
            uint8_t orientation = m_in.u8();
            if (!orientation::isValid(orientation))
                refuse("orientation out of range");
            int32_t sequence = m_in.i32();
            o.appendInner(*outers[item], p, orientation, sequence).props() = props();
        }
    }

    void faces(COuter& o)
    {
        std::size_t n = m_in.u16();
        if (n != faceValueCount(o.classType()))
            refuse("wrong face value count for the outer class");
        std::vector<double> values(n);
        for (double& v : values)
            v = m_in.f64();
        bool ok = true;
        if (auto* vt = std::get_if<VTrayFaces>(&o.faces()))
            ok = unflatten(std::span<const double, VTrayFaces::kValueCount>(values.data(), n), *vt);
        else if (auto* ca = std::get_if<CutAwayFaces>(&o.faces()))
            ok = unflatten(std::span<const double, CutAwayFaces::kValueCount>(values.data(), n), *ca);
        if (!ok)
            refuse("face value out of range");
    }

    void report(CReport& r)
    {
        r.props() = props();
        uint32_t fonts = m_in.count(kMinFont);
        for (uint32_t i = 0; i < fonts; ++i) {
            ReportFont f;
            f.width = m_in.i32();
            f.height = m_in.i32();
            f.weight = m_in.i32();
            f.face = m_in.string();
            r.fonts().push_back(std::move(f));
        }
        for (int32_t* field : geometryFields(r.geometry()))
            *field = m_in.i32();
        int32_t current = m_in.i32();
        uint32_t pages = m_in.count(kMinPage);
        if (pages > uint32_t(CReport::kMaxPages) || current < -1 || current >= int64_t(pages))
            refuse("report pages out of range");
        if (pages > 0)
            r.setCurrentPage(int32_t(pages) - 1);
        for (const auto& page : r.pages())
            this->page(*page);
        if (current >= 0)
            r.setCurrentPage(current);
        else if (pages > 0)
            refuse("report has pages but no current page");
    }

    void page(CReportPage& p)
    {
        p.props() = props();
        uint32_t n = m_in.count(kMinItem);
        const CLoad& load = p.report().load();
        for (uint32_t i = 0; i < n; ++i) {
            uint8_t kind = m_in.u8();
            if (kind == 0 || kind > kLastReportItemKind)
                refuse("unknown report item kind");
            CReportItem& item = p.newItem(ReportItemKind(kind));
            item.props() = props();
            for (int32_t* field : itemInts(item))
                *field = m_in.i32();
            for (uint32_t* field : itemColours(item))
                *field = m_in.u32();
            item.anchorX = m_in.i32();
            item.anchorY = m_in.i32();
            item.text = m_in.string();
            item.face = m_in.string();
            item.context = contextRef(load, m_in.i32(), item.itemKind);
        }
    }

    CContext* contextRef(const CLoad& l, int32_t index, ReportItemKind kind)
    {
        if (index == -1)
            return nullptr;
        if (kind != ReportItemKind::LoadPicture || index < 0 || uint32_t(index) >= l.contexts().size())
            refuse("context reference out of range");
        return l.contexts()[std::size_t(index)].get();
    }

    ByteReader m_in;
};

// Reads the whole file with a size bound; 0 or the kernel's status.
int16_t readBytes(const std::string& path, std::vector<uint8_t>& bytes)
{
    // Non-blocking, so that a named pipe or a device is refused below instead
    // of waiting for a writer; a regular file reads the same either way.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return int16_t(GK_FILE_OPEN_ERROR + fileErrorCause(errno));
    struct stat st {};
    int16_t status = 0;
    if (::fstat(fd, &st) != 0)
        status = GK_FILE_IO_ERROR;
    else if (S_ISDIR(st.st_mode))
        status = int16_t(GK_FILE_OPEN_ERROR + fileErrorCause(EACCES));
    else if (!S_ISREG(st.st_mode) || std::size_t(st.st_size) > kMaxKernelFileBytes)
        status = GK_FILE_FORMAT_ERROR;
    if (status == 0) {
        bytes.resize(std::size_t(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                status = GK_FILE_IO_ERROR;
                break;
            }
            done += std::size_t(n);
        }
    }
    ::close(fd);
    return status;
}

// Why the target itself cannot take a new kernel file, as an errno value, or 0.
// The replace-by-rename would otherwise succeed over a read-only file or turn
// an empty path or a folder into a late input/output error.
int targetError(const std::string& path)
{
    if (path.empty())
        return EINVAL;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

} // namespace

std::vector<uint8_t> writeKernelFile(const CKernelFile& file)
{
    return Writer().file(file);
}

void readKernelFile(std::span<const uint8_t> bytes, CKernelFile& file)
{
    Reader(bytes).file(file);
}

int16_t loadKernelFile(CKernelFile& file, const std::string& path, std::string* reason)
{
    file.clearLoads();
    std::vector<uint8_t> bytes;
    if (int16_t status = readBytes(path, bytes))
        return status;
    try {
        readKernelFile(bytes, file);
    } catch (const FormatError& e) {
        if (reason)
            *reason = e.what();
        return GK_FILE_FORMAT_ERROR;
    }
    return GK_OK;
}

int16_t saveKernelFile(const CKernelFile& file, const std::string& path)
{
    if (int error = targetError(path))
        return int16_t(GK_FILE_OPEN_ERROR + fileErrorCause(error));
    std::vector<uint8_t> bytes = writeKernelFile(file);
    std::string error;
    if (platform::files::writeAtomic(path, bytes, &error))
        return GK_OK;
    int cause = errno;
    // The temporary file could not be made: the target's folder is the problem.
    if (std::string_view(error).starts_with("cannot create"))
        return int16_t(GK_FILE_OPEN_ERROR + fileErrorCause(cause));
    return GK_FILE_IO_ERROR;
}

int fileErrorCause(int error)
{
    switch (error) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return 3;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case EBUSY:
    case ETXTBSY: return 11;
    case ENOSPC:
    case EDQUOT: return 13;
    default: return 1;
    }
}

} // namespace gk
