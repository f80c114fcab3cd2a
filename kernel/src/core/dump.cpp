/*
 * Turns a kernel file into indented text, built up line by line in a single string. The walk goes
 * from the file's properties to each load, and there through the outers with their inners, the
 * contexts, and the reports with their pages and items. Objects that point at one another are
 * written as positions in the load's lists, so two pointer-to-position maps are filled before a
 * load is printed. One variadic line function does the formatting and picks by type how each part
 * is written.
 */
#include "core/dump.h"

#include "core/model.h"

#include <charconv>
#include <cstdio>
#include <unordered_map>

namespace gk {
namespace {

// Keeps a text on one line and free of doubt: a newline comes out as \x0A and byte 0xE9 as \xE9,
// while a real backslash is doubled, so it cannot pass for the start of an escape.
void appendQuoted(std::string& out, std::string_view s)
{
    out += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            // Four characters, such as \x0A, and the closing null.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    out += '"';
}

// A text quoted on output, to tell it from the words around it.
struct Quoted {
    std::string_view text;
};

// A list of numbers, each written after a blank.
template <class T>
struct Numbers {
    std::initializer_list<T> values;
};

template <class T>
void append(std::string& out, T v)
{
    if constexpr (std::is_convertible_v<T, std::string_view>) {
        out += std::string_view(v);
    } else if constexpr (std::is_same_v<T, Quoted>) {
        appendQuoted(out, v.text);
    } else {
        // Room enough for a 64-bit integer or the shortest form of a double that reads back to the
        // same value; to_chars also ignores the locale.
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
}

template <class T>
void append(std::string& out, Numbers<T> list)
{
    // The blank comes before each number, so a label ahead of a list ends without one: " at" with
    // 1, 2, 3 gives " at 1 2 3".
    for (T v : list.values) {
        out += ' ';
        append(out, v);
    }
}

// The result only points at the caller's temporary array, which lives to the end of the full
// expression, so use it within the line call and do not store it.
Numbers<int64_t> ints(std::initializer_list<int64_t> v)
{
    return {v};
}

class Dumper {
public:
    std::string file(const CKernelFile& f)
    {
        line(0, "kernel file, ", f.loads().size(), " loads");
        props(1, f.props());
        for (std::size_t i = 0; i < f.loads().size(); ++i)
            load(i, *f.loads()[i]);
        // Moves the text out of the member, so a Dumper serves for one file.
        return std::move(m_out);
    }

private:
    template <class... Parts>
    void line(int depth, const Parts&... parts)
    {
        // The fold then appends the parts from left to right; depth 3 starts six blanks in.
        m_out.append(std::size_t(depth) * 2, ' ');
        (append(m_out, parts), ...);
        m_out += '\n';
    }

    void props(int depth, const CPropertySet& p)
    {
        for (const auto& entry : p.entries()) {
            // Named copies: clang 14 cannot capture a structured binding in a lambda.
            const uint16_t id = entry.first;
            const PropertyValue& value = entry.second;
            std::string_view name = className(classOf(value));
            std::visit(
                [&, id = id](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Other values go to append as they are, so a type added to PropertyValue must be
                // one that append can write.
                if constexpr (std::is_same_v<T, std::string>)
                    line(depth, "property ", id, " ", name, " ", Quoted{v});
                else
                    line(depth, "property ", id, " ", name, " ", v);
                },
                value);
        }
    }

    void load(std::size_t index, const CLoad& l)
    {
        // Positions count from zero within one load, so the last load's are dropped. The size is
        // taken before the insert, giving 0, 1, 2.
        m_outerIndex.clear();
        for (const auto& o : l.outers())
            m_outerIndex.emplace(o.get(), m_outerIndex.size());
        m_contextIndex.clear();
        for (const auto& c : l.contexts())
            m_contextIndex.emplace(c.get(), m_contextIndex.size());

        // Both maps must be full by now, since an inner may name an outer that comes later in the
        // list.
        line(0, "load ", index);
        props(1, l.props());
        for (std::size_t i = 0; i < l.outers().size(); ++i)
            outer(i, *l.outers()[i]);
        for (std::size_t i = 0; i < l.contexts().size(); ++i) {
            const CContext& c = *l.contexts()[i];
            line(1, "context ", i, " focus ", ref(m_outerIndex, c.focus()), " coord ", ref(m_outerIndex, c.coord()));
            props(2, c.props());
        }
        for (std::size_t i = 0; i < l.reports().size(); ++i)
            report(i, *l.reports()[i]);
    }

    // Writes a pointer as its list position, which unlike an address does not change from run to
    // run. Null gives "none"; a pointer missing from the map makes at throw std::out_of_range,
    // which ends the dump.
    template <class T>
    static std::string ref(const std::unordered_map<const T*, std::size_t>& index, const T* p)
    {
        return p ? std::to_string(index.at(p)) : std::string("none");
    }

    void outer(std::size_t index, const COuter& o)
    {
        line(1, "outer ", index, " ", outerClassName(o.classType()));
        props(2, o.props());
        faces(o.faces());
        for (std::size_t k = 0; k < o.inners().size(); ++k) {
            const CInner& i = *o.inners()[k];
            Position p = i.pos();
            line(2, "inner ", k, " item ", ref(m_outerIndex, &i.item()), " at", ints({p.x, p.y, p.z}), " orientation ",
                 i.orientation(), " sequence ", i.sequence());
            props(3, i.props());
        }
    }

    void faces(const COuter::FaceData& data)
    {
        // get_if gives null for an alternative the variant does not hold, so an outer with neither
        // kind of faces adds no line.
        if (auto* v = std::get_if<VTrayFaces>(&data)) {
            for (std::size_t f = 0; f < v->faces.size(); ++f) {
                const auto& h = v->faces[f].heights;
                const auto& w = v->faces[f].widths;
                line(2, "face ", f, " heights", Numbers<double>{{h[0], h[1], h[2], h[3], h[4], h[5]}}, " widths",
                     Numbers<double>{{w[0], w[1], w[2], w[3], w[4]}});
            }
        } else if (auto* c = std::get_if<CutAwayFaces>(&data)) {
            for (std::size_t f = 0; f < c->faces.size(); ++f) {
                const auto& face = c->faces[f];
                line(2, "face ", f, " heights", Numbers<double>{{face.bottom, face.top}}, " widths",
                     Numbers<double>{{face.left, face.right}});
            }
        }
    }

    void report(std::size_t index, const CReport& r)
    {
        const ReportGeometry& g = r.geometry();
        line(1, "report ", index, " current page ", r.currentPage());
        props(2, r.props());
        line(2, "page size", ints({g.pageWidth, g.pageHeight}), " origin", ints({g.originX, g.originY}), " margins",
             ints({g.marginLeft, g.marginTop}), " display",
             ints({g.displayX, g.displayY, g.displayWidth, g.displayHeight}), " zoom", ints({g.zoom}));
        for (std::size_t f = 0; f < r.fonts().size(); ++f) {
            const ReportFont& font = r.fonts()[f];
            line(2, "font ", f, ints({font.width, font.height, font.weight}), " ", Quoted{font.face});
        }
        for (std::size_t p = 0; p < r.pages().size(); ++p) {
            const CReportPage& page = *r.pages()[p];
            line(2, "page ", p);
            props(3, page.props());
            for (std::size_t k = 0; k < page.items().size(); ++k)
                item(k, *page.items()[k]);
        }
    }

    void item(std::size_t index, const CReportItem& i)
    {
        // ref deduces T from both arguments, so the context pointer is cast to the type that keys
        // the map.
        line(3, "item ", index, " kind ", int(i.itemKind), " rect", ints({i.x, i.y, i.width, i.height}), " flags",
             ints({i.flags}), " font", ints({i.font, i.fontHeight, i.bold}), " colours",
             ints({i.backColour, i.textColour, i.lineColour}), " anchor", ints({i.anchorX, i.anchorY}), " context ",
             ref(m_contextIndex, static_cast<const CContext*>(i.context)), " text ", Quoted{i.text}, " face ",
             Quoted{i.face});
        props(4, i.props());
    }

    std::string m_out;
    std::unordered_map<const COuter*, std::size_t> m_outerIndex;
    std::unordered_map<const CContext*, std::size_t> m_contextIndex;
};

} // namespace

std::string dumpKernelFile(const CKernelFile& file)
{
    return Dumper().file(file);
}

} // namespace gk
