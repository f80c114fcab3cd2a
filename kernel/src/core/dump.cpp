#include "core/dump.h"

#include "core/model.h"

#include <charconv>
#include <cstdio>
#include <unordered_map>

namespace gk {
namespace {

std::string quoted(std::string_view s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string number(double v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string valueText(const PropertyValue& v)
{
    return std::visit([](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string>)
            return quoted(x);
        else if constexpr (std::is_same_v<T, double>)
            return number(x);
        else
            return std::to_string(x);
    }, v);
}

class Dumper {
public:
    std::string file(const CKernelFile& f)
    {
        line(0, "kernel file, " + std::to_string(f.loads().size()) + " loads");
        props(1, f.props());
        for (std::size_t i = 0; i < f.loads().size(); ++i)
            load(i, *f.loads()[i]);
        return std::move(m_out);
    }

private:
    void line(int depth, const std::string& text)
    {
        m_out.append(std::size_t(depth) * 2, ' ');
        m_out += text;
        m_out += '\n';
    }

    void props(int depth, const CPropertySet& p)
    {
        for (const auto& [id, value] : p.entries())
            line(depth, "property " + std::to_string(id) + " " + std::string(className(classOf(value))) + " " +
                            valueText(value));
    }

    void load(std::size_t index, const CLoad& l)
    {
        m_outerIndex.clear();
        for (const auto& o : l.outers())
            m_outerIndex.emplace(o.get(), m_outerIndex.size());
        std::unordered_map<const CContext*, std::size_t> contextIndex;
        for (const auto& c : l.contexts())
            contextIndex.emplace(c.get(), contextIndex.size());

        line(0, "load " + std::to_string(index));
        props(1, l.props());
        for (std::size_t i = 0; i < l.outers().size(); ++i)
            outer(i, *l.outers()[i]);
        for (std::size_t i = 0; i < l.contexts().size(); ++i) {
            const CContext& c = *l.contexts()[i];
            line(1, "context " + std::to_string(i) + " focus " + outerRef(c.focus()) + " coord " + outerRef(c.coord()));
            props(2, c.props());
        }
        for (std::size_t i = 0; i < l.reports().size(); ++i)
            report(i, *l.reports()[i], contextIndex);
    }

    std::string outerRef(const COuter* o) const
    {
        return o ? std::to_string(m_outerIndex.at(o)) : std::string("none");
    }

    void outer(std::size_t index, const COuter& o)
    {
        line(1, "outer " + std::to_string(index) + " " + std::string(outerClassName(o.classType())));
        props(2, o.props());
        faces(o.faces());
        for (std::size_t k = 0; k < o.inners().size(); ++k) {
            const CInner& i = *o.inners()[k];
            Position p = i.pos();
            line(2, "inner " + std::to_string(k) + " item " + outerRef(&i.item()) + " at " + std::to_string(p.x) + " " +
                        std::to_string(p.y) + " " + std::to_string(p.z) + " orientation " +
                        std::to_string(i.orientation()) + " sequence " + std::to_string(i.sequence()));
            props(3, i.props());
        }
    }

    template <std::size_t N>
    static std::string numbers(const std::array<double, N>& values)
    {
        std::string s;
        for (double v : values)
            s += " " + number(v);
        return s;
    }

    void faces(const COuter::FaceData& data)
    {
        if (auto* v = std::get_if<VTrayFaces>(&data)) {
            for (std::size_t f = 0; f < v->faces.size(); ++f)
                line(2, "face " + std::to_string(f) + " heights" + numbers(v->faces[f].heights) + " widths" +
                            numbers(v->faces[f].widths));
        } else if (auto* c = std::get_if<CutAwayFaces>(&data)) {
            for (std::size_t f = 0; f < c->faces.size(); ++f) {
                const auto& face = c->faces[f];
                line(2, "face " + std::to_string(f) + " heights" + numbers(std::array{face.bottom, face.top}) +
                            " widths" + numbers(std::array{face.left, face.right}));
            }
        }
    }

    void report(std::size_t index, const CReport& r, const std::unordered_map<const CContext*, std::size_t>& contexts)
    {
        const ReportGeometry& g = r.geometry();
        auto ints = [](std::initializer_list<int64_t> v) {
            std::string s;
            for (int64_t x : v)
                s += " " + std::to_string(x);
            return s;
        };
        line(1, "report " + std::to_string(index) + " current page " + std::to_string(r.currentPage()));
        props(2, r.props());
        line(2, "page size" + ints({g.pageWidth, g.pageHeight}) + " origin" + ints({g.originX, g.originY}) +
                    " margins" + ints({g.marginLeft, g.marginTop}) + " display" +
                    ints({g.displayX, g.displayY, g.displayWidth, g.displayHeight}) + " zoom" + ints({g.zoom}));
        for (std::size_t f = 0; f < r.fonts().size(); ++f) {
            const ReportFont& font = r.fonts()[f];
            line(2, "font " + std::to_string(f) + ints({font.width, font.height, font.weight}) + " " + quoted(font.face));
        }
        for (std::size_t p = 0; p < r.pages().size(); ++p) {
            const CReportPage& page = *r.pages()[p];
            line(2, "page " + std::to_string(p));
            props(3, page.props());
            for (std::size_t k = 0; k < page.items().size(); ++k) {
                const CReportItem& i = *page.items()[k];
                std::string context = i.context ? std::to_string(contexts.at(i.context)) : std::string("none");
                line(3, "item " + std::to_string(k) + " kind " + std::to_string(int(i.itemKind)) + " rect" +
                            ints({i.x, i.y, i.width, i.height}) + " flags" + ints({i.flags}) + " font" +
                            ints({i.font, i.fontHeight, i.bold}) + " colours" +
                            ints({i.backColour, i.textColour, i.lineColour}) +
                            " anchor" + ints({i.anchorX, i.anchorY}) + " context " + context + " text " +
                            quoted(i.text) + " face " + quoted(i.face));
                props(4, i.props());
            }
        }
    }

    std::string m_out;
    std::unordered_map<const COuter*, std::size_t> m_outerIndex;
};

} // namespace

std::string dumpKernelFile(const CKernelFile& file)
{
    return Dumper().file(file);
}

} // namespace gk
