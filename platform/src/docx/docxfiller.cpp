/*
 * Fills a word-processing template with values, product rows and pictures and writes the result as
 * a document. fillTemplate reads the package and fillPackage works on a copy of it, sending the
 * main document and its headers and footers through fillPart. There product rows are multiplied,
 * the remaining paragraphs filled and named pictures swapped, and the part is saved back with its
 * relationships. The content types and the list of replaced media are shared by all parts, and old
 * media is dropped only once the relationships of all of them are saved, as the check reads them
 * from the package.
 */
#include "platform/docxfiller.h"

#include "platform/files.h"
#include "platform/text.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>
#include <unordered_set>

namespace platform::docx {

namespace {

// Elements are recognised by these namespaces, not by their prefixes, as a document is free to
// choose the prefixes.
constexpr std::string_view kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kPlacementNs = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr std::string_view kRelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kRelTypeBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr std::string_view kPackageRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kTemplateMain =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
constexpr std::string_view kDocumentMain =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

// Callers that want no reason may pass a null error.
void setError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

// Namespaces are resolved through the declarations in scope, as word processors
// put some of them (drawing, picture) on inner elements.
std::string_view namespaceOf(pugi::xml_node node, std::string_view prefix)
{
    const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    // The search begins at the node itself and goes outwards, so the nearest declaration wins. The
    // view returned points into the document and lasts only as long as that attribute is
    // unchanged.
    for (; node; node = node.parent())
        if (const pugi::xml_attribute a = node.attribute(attribute.c_str()))
            return a.value();
    return {};
}

// "w:p" gives "w" and "p"; a name without a colon gives an empty prefix.
std::pair<std::string_view, std::string_view> splitName(std::string_view qualified)
{
    const std::size_t colon = qualified.find(':');
    if (colon == std::string_view::npos)
        return {{}, qualified};
    return {qualified.substr(0, colon), qualified.substr(colon + 1)};
}

bool isElement(pugi::xml_node node, std::string_view ns, std::string_view local)
{
    if (node.type() != pugi::node_element)
        return false;
    const auto [prefix, name] = splitName(node.name());
    // The local name is compared first, which spares most nodes the walk up through their parents.
    return name == local && namespaceOf(node, prefix) == ns;
}

// The attribute of that namespace and local name on the element.
pugi::xml_attribute attributeOf(pugi::xml_node node, std::string_view ns, std::string_view local)
{
    for (pugi::xml_attribute a : node.attributes()) {
        const auto [prefix, name] = splitName(a.name());
        // An attribute without a prefix belongs to no namespace, even where a default one is
        // declared, so it cannot match.
        if (name == local && !prefix.empty() && prefix != "xmlns" && namespaceOf(node, prefix) == ns)
            return a;
    }
    return {};
}

// Elements come out in document order with an outer one ahead of those inside it, since the search
// also goes on below a match. repeatProductRows depends on this order. The starting node itself is
// not tested.
void collectElements(pugi::xml_node node, std::string_view ns, std::string_view local, std::vector<pugi::xml_node>& out)
{
    for (pugi::xml_node child : node.children()) {
        if (isElement(child, ns, local))
            out.push_back(child);
        collectElements(child, ns, local, out);
    }
}

// The handles are collected before the caller starts work, so the tree can be changed while
// looping over them.
std::vector<pugi::xml_node> elements(pugi::xml_node root, std::string_view ns, std::string_view local)
{
    std::vector<pugi::xml_node> out;
    collectElements(root, ns, local, out);
    return out;
}

// The text elements of one paragraph, leaving out those of paragraphs nested in
// it (text boxes), which are paragraphs of their own.
void collectTexts(pugi::xml_node node, std::vector<pugi::xml_node>& out)
{
    for (pugi::xml_node child : node.children()) {
        if (isElement(child, kWordNs, "p"))
            continue;
        if (isElement(child, kWordNs, "t"))
            out.push_back(child);
        else
            collectTexts(child, out);
    }
}

// XML 1.0 has no place for most control characters; a stored name holding one
// would make the document unreadable.
std::string xmlSafe(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    // Bytes from 0x80 up pass, which keeps UTF-8 sequences whole. Line breaks are dropped along
    // with the other control characters; a tab stays.
    for (char c : value)
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
            out += c;
    return out;
}

std::optional<std::size_t> number(std::string_view digits)
{
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // All of the text has to be digits: "3a", an empty text and a number too large for size_t give
    // nullopt.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return n;
}

// Placeholders count from 1. A number outside the list gives an empty text, so such a placeholder
// disappears from the document instead of staying visible.
std::string valueAt(const std::vector<std::string>& list, std::size_t n)
{
    return n >= 1 && n <= list.size() ? xmlSafe(list[n - 1]) : std::string();
}

// Answers one placeholder's inner text ("3", "p2.1", "p.4"); nullopt for text
// that is no placeholder. rowProduct is the product of the table row copy being
// filled, 0 outside one.
std::optional<std::string> resolve(std::string_view inner, const FillData& data, std::size_t rowProduct)
{
    if (auto n = number(inner))
        return valueAt(data.values, *n);
    // The shortest form left is "p.4", three characters.
    if (inner.size() < 3 || inner[0] != 'p')
        return std::nullopt;
    const std::size_t dot = inner.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const auto m = number(inner.substr(dot + 1));
    if (!m)
        return std::nullopt;
    // A dot right after the p means the product of the current row. Outside a row copy the
    // placeholder is left in the text as it is. rowProduct counts from 1 and must not exceed the
    // number of products, as it is used here without a check.
    if (dot == 1)
        return rowProduct == 0 ? std::nullopt : std::optional(valueAt(data.products[rowProduct - 1], *m));
    const auto k = number(inner.substr(1, dot - 1));
    if (!k)
        return std::nullopt;
    // With two products "p2.1" is the first value of the second one, and "p9.1" gives an empty
    // text.
    return *k >= 1 && *k <= data.products.size() ? valueAt(data.products[*k - 1], *m) : std::string();
}

// Offsets into the joined text of a paragraph; end lies just behind the closing braces.
struct Match {
    std::size_t begin, end;
    std::string replacement;
};

// Matches come out from left to right and do not overlap. Only the template text is searched, so a
// value that itself contains braces is not expanded here.
std::vector<Match> findPlaceholders(const std::string& text, const FillData& data, std::size_t rowProduct)
{
    std::vector<Match> matches;
    std::size_t from = 0;
    while ((from = text.find("{{", from)) != std::string::npos) {
        const std::size_t close = text.find("}}", from + 2);
        // No closing braces follow, so a later opening could not be closed either.
        if (close == std::string::npos)
            break;
        const std::string_view inner(text.data() + from + 2, close - from - 2);
        // A brace inside means the real opening may start further on. For "{{{1}}" the first try
        // sees "{1", and one step on the inner text is "1", so the outer brace stays in front of
        // the value.
        if (inner.find('{') != std::string_view::npos) {
            from += 1;
            continue;
        }
        if (auto value = resolve(inner, data, rowProduct)) {
            matches.push_back({from, close + 2, std::move(*value)});
            from = close + 2;
        } else {
            from += 2;
        }
    }
    return matches;
}

void setText(pugi::xml_node t, const std::string& value)
{
    // Replaces the element's text; the value is escaped when the document is saved.
    t.text().set(value.c_str());
    // Without xml:space="preserve" a word processor may drop spaces at the edges of a run, and
    // words on either side of it would join up.
    const bool edges = !value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '\t');
    if (edges && !t.attribute("xml:space"))
        t.append_attribute("xml:space") = "preserve";
}

// Replaces the placeholders of one paragraph. The texts of its runs are matched
// as one string; each replacement goes into the run where its placeholder
// starts, and the placeholder's pieces in the following runs are cut out.
void fillParagraph(pugi::xml_node paragraph, const FillData& data, std::size_t rowProduct)
{
    std::vector<pugi::xml_node> texts;
    collectTexts(paragraph, texts);
    std::vector<std::string> pieces;
    std::vector<std::size_t> starts;
    std::string joined;
    for (pugi::xml_node t : texts) {
        // Each run's offset in the joined text is noted, so a match can be traced back to its
        // runs. "Dear {{", "1" and "}}!" start at 0, 7 and 8, and the match covers 5 to 10. With
        // the value Ann they become "Dear Ann", an empty text and "!".
        starts.push_back(joined.size());
        pieces.emplace_back(t.text().get());
        joined += pieces.back();
    }
    const std::vector<Match> matches = findPlaceholders(joined, data, rowProduct);
    if (matches.empty())
        return;
    // Finds the last run that starts at or before the offset. An empty run shares its start with
    // the next one and is passed over.
    auto pieceAt = [&](std::size_t offset) {
        std::size_t i = 0;
        while (i + 1 < starts.size() && starts[i + 1] <= offset)
            ++i;
        return i;
    };
    // From the last match back, so the offsets of the earlier ones stay true.
    for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
        const std::size_t first = pieceAt(m->begin);
        // The end is exclusive, so the last character decides; the end itself would name the next
        // run when a placeholder closes exactly at the end of its own.
        const std::size_t last = pieceAt(m->end - 1);
        std::string& head = pieces[first];
        const std::size_t cut = m->begin - starts[first];
        if (first == last) {
            head = head.substr(0, cut) + m->replacement + head.substr(m->end - starts[first]);
            continue;
        }
        head = head.substr(0, cut) + m->replacement;
        for (std::size_t i = first + 1; i < last; ++i)
            pieces[i].clear();
        // Whatever follows the closing braces stays in its own run and so keeps that run's
        // formatting.
        pieces[last] = pieces[last].substr(m->end - starts[last]);
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        setText(texts[i], pieces[i]);
}

// The runs are joined just as in fillParagraph, so a row placeholder split over several runs is
// recognised as well.
std::string paragraphText(pugi::xml_node paragraph)
{
    std::vector<pugi::xml_node> texts;
    collectTexts(paragraph, texts);
    std::string joined;
    for (pugi::xml_node t : texts)
        joined += t.text().get();
    return joined;
}

bool holdsRowPlaceholder(const std::string& text)
{
    // The four characters of "{{p." are skipped each time. What follows up to the closing braces
    // must be a number, so "{{p.4}}" counts and "{{p.x}}" does not.
    for (std::size_t from = 0; (from = text.find("{{p.", from)) != std::string::npos; from += 4) {
        const std::size_t close = text.find("}}", from);
        if (close != std::string::npos && number(std::string_view(text).substr(from + 4, close - from - 4)))
            return true;
    }
    return false;
}

// Paragraphs at any depth count, including those of tables nested in the row.
bool rowRepeats(pugi::xml_node row)
{
    for (pugi::xml_node paragraph : elements(row, kWordNs, "p"))
        if (holdsRowPlaceholder(paragraphText(paragraph)))
            return true;
    return false;
}

using NodeSet = std::unordered_set<pugi::xml_node_struct*>;

// The set remembers paragraph nodes already handled. The later pass over the whole part thus
// leaves row copies alone and does not expand a filled-in value that happens to look like a
// placeholder.
void fillParagraphsOnce(pugi::xml_node root, const FillData& data, std::size_t rowProduct, NodeSet& done)
{
    for (pugi::xml_node paragraph : elements(root, kWordNs, "p")) {
        if (!done.insert(paragraph.internal_object()).second)
            continue;
        fillParagraph(paragraph, data, rowProduct);
    }
}

// Rows holding {{p.m}} become one copy per product; inner rows first, so a
// repeated row inside a repeated row is filled before its parent is copied.
void repeatProductRows(pugi::xml_node root, const FillData& data, NodeSet& done)
{
    std::vector<pugi::xml_node> rows = elements(root, kWordNs, "tr");
    // The list has outer rows first, so going backwards meets the inner ones first. It also means
    // that a row removed below holds no rows still waiting in the list.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!rowRepeats(*row))
            continue;
        pugi::xml_node table = row->parent();
        for (std::size_t k = 1; k <= data.products.size(); ++k) {
            // Each copy goes in front of the original, which keeps the products in order and the
            // original unfilled as the pattern for the next copy.
            pugi::xml_node copy = table.insert_copy_before(*row, *row);
            // All placeholders in the copy are filled now, the plain ones such as {{1}} too.
            fillParagraphsOnce(copy, data, k, done);
        }
        // With no products no copy was made, and the row simply goes.
        table.remove_child(*row);
    }
}

// Relationships ------------------------------------------------------------

std::string folderOf(std::string_view part)
{
    // The slash is kept, so a file name can be appended directly: "word/document.xml" gives
    // "word/", and a part at the root gives an empty text.
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// "word/document.xml" gives "word/_rels/document.xml.rels". An empty part name gives
// "_rels/.rels", the relationships of the package itself, which mainPartName relies on.
std::string relsPathOf(std::string_view part)
{
    const std::size_t slash = part.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? part : part.substr(slash + 1);
    return folderOf(part) + "_rels/" + std::string(name) + ".rels";
}

// A relationship's target as a part name: relative to the source part's folder,
// or from the package root when it starts with '/'.
std::string resolveTarget(std::string_view sourcePart, std::string_view target)
{
    std::string path = !target.empty() && target.front() == '/' ? std::string(target.substr(1))
                                                                 : folderOf(sourcePart) + std::string(target);
    std::vector<std::string> segments;
    std::stringstream stream(path);
    for (std::string segment; std::getline(stream, segment, '/');) {
        // From "word/document.xml" the target "../media/a.png" becomes "media/a.png". A ".." at
        // the root has nothing to take away and is ignored.
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
    }
    std::string out;
    for (const std::string& s : segments)
        out += (out.empty() ? "" : "/") + s;
    return out;
}

// A part held as a parsed tree under its name in the package while it is being filled.
struct XmlPart {
    std::string name;
    pugi::xml_document doc;
    bool changed = false;
};

bool parseXml(const std::vector<uint8_t>& bytes, pugi::xml_document& doc)
{
    // Whitespace-only text has to be kept, or a run holding just a space between two words would
    // be lost. The declaration is kept as a node so that it is written out again.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration;
    return doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
}

std::string saveXml(const pugi::xml_document& doc)
{
    std::ostringstream out;
    // Raw output adds no indentation or line breaks. No declaration is made up either; one that
    // was parsed is still written.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// The part's relationships file, loaded once and saved at the end.
class Relationships {
public:
    Relationships(const Package& package, std::string part) : m_part(std::move(part)), m_path(relsPathOf(m_part))
    {
        if (const Part* rels = package.find(m_path); rels && parseXml(rels->bytes, m_doc))
            return;
        // Clears what a failed parse may have left, then starts an empty list, so a part without
        // relationships can still be given one.
        m_doc.reset();
        pugi::xml_node root = m_doc.append_child("Relationships");
        root.append_attribute("xmlns") = std::string(kPackageRelsNs).c_str();
    }
    // Targets of the relationships whose type ends in "/" + type, as part names.
    std::vector<std::string> targetsOfType(std::string_view type) const
    {
        std::vector<std::string> out;
        for (pugi::xml_node r : root().children()) {
            const std::string_view t = r.attribute("Type").value();
            // Only the last segment of the type is compared, and the slash in front of it is
            // required, so "header" does not match a type that merely ends in those letters.
            // External targets are left out because they name no part of the package.
            if (t.size() > type.size() && t.substr(t.size() - type.size()) == type && t[t.size() - type.size() - 1] == '/' &&
                std::string_view(r.attribute("TargetMode").value()) != "External")
                out.push_back(resolveTarget(m_part, r.attribute("Target").value()));
        }
        return out;
    }
    // Gives an empty text when the id is unknown or its target lies outside the package.
    std::string targetOf(std::string_view id) const
    {
        for (pugi::xml_node r : root().children())
            if (id == r.attribute("Id").value() && std::string_view(r.attribute("TargetMode").value()) != "External")
                return resolveTarget(m_part, r.attribute("Target").value());
        return {};
    }
    // A new image relationship to target (relative to the part's folder); its id.
    std::string addImage(const std::string& target)
    {
        std::string id;
        // Counts up until the id is free in this part; ids need to be unique only within one
        // relationships file.
        for (int n = 1; id.empty() || hasId(id); ++n)
            id = "rIdNorq" + std::to_string(n);
        pugi::xml_node r = root().append_child("Relationship");
        r.append_attribute("Id") = id.c_str();
        r.append_attribute("Type") = (std::string(kRelTypeBase) + "image").c_str();
        r.append_attribute("Target") = target.c_str();
        m_changed = true;
        return id;
    }
    void removeId(std::string_view id)
    {
        for (pugi::xml_node r : root().children())
            if (id == r.attribute("Id").value()) {
                root().remove_child(r);
                m_changed = true;
                // Leaves at once, because the loop cannot go on from a node that has been removed.
                return;
            }
    }
    bool targets(std::string_view part) const
    {
        // Targets are resolved before comparing, so "media/a.png" and "/word/media/a.png" count as
        // the same part for a source in word/.
        for (pugi::xml_node r : root().children())
            if (text::equalsNoCase(resolveTarget(m_part, r.attribute("Target").value()), part))
                return true;
        return false;
    }
    void saveInto(Package& package) const
    {
        // An unchanged list is not written, so a part that had no relationships file does not gain
        // an empty one.
        if (m_changed)
            package.put(m_path, saveXml(m_doc));
    }

private:
    pugi::xml_node root() const { return m_doc.document_element(); }
    bool hasId(std::string_view id) const
    {
        for (pugi::xml_node r : root().children())
            if (id == r.attribute("Id").value())
                return true;
        return false;
    }

    std::string m_part;
    std::string m_path;
    pugi::xml_document m_doc;
    bool m_changed = false;
};

// Content types ------------------------------------------------------------

class ContentTypes {
public:
    // Holds only a handle into the document, so that document must outlive this object and be
    // saved by its owner.
    explicit ContentTypes(pugi::xml_document& doc) : m_root(doc.document_element()) {}
    void ensureDefault(const std::string& extension, const std::string& type)
    {
        // An entry already there for the extension is kept, as an extension may have only one
        // default.
        for (pugi::xml_node d : m_root.children())
            if (std::string_view(d.name()) == "Default" && text::equalsNoCase(d.attribute("Extension").value(), extension))
                return;
        // Put in front, ahead of the entries already there.
        pugi::xml_node d = m_root.prepend_child("Default");
        d.append_attribute("Extension") = extension.c_str();
        d.append_attribute("ContentType") = type.c_str();
    }
    // A template's main part becomes a document's.
    void makeDocument()
    {
        for (pugi::xml_node o : m_root.children())
            if (std::string_view(o.attribute("ContentType").value()) == kTemplateMain)
                o.attribute("ContentType") = std::string(kDocumentMain).c_str();
    }
    void removeOverride(const std::string& part)
    {
        for (pugi::xml_node o : m_root.children())
            if (std::string_view(o.name()) == "Override" &&
                text::equalsNoCase(resolveTarget("", o.attribute("PartName").value()), part)) {
                m_root.remove_child(o);
                return;
            }
    }

private:
    pugi::xml_node m_root;
};

// Pictures -----------------------------------------------------------------

std::string lowerName(pugi::xml_node docPr, const char* attribute)
{
    // Keys of FillData::pictures must be trimmed and in lower case, since the look-up compares
    // them as they are.
    return text::toLowerAscii(text::trim(docPr.attribute(attribute).value()));
}

// The drawing's name is tried before its description. The pointer returned leads into data and is
// valid as long as data is unchanged.
const Picture* pictureFor(pugi::xml_node docPr, const FillData& data)
{
    for (const char* attribute : {"name", "descr"})
        if (auto it = data.pictures.find(lowerName(docPr, attribute)); it != data.pictures.end())
            return &it->second;
    return nullptr;
}

std::string freeMediaName(const Package& package, const std::string& folder, const std::string& stem,
                          const std::string& extension)
{
    std::string name = folder + "media/" + stem + "." + extension;
    // The package checked is the one being filled, so pictures stored for earlier drawings count
    // too: logo.png is followed by logo_2.png.
    for (int n = 2; package.find(name); ++n)
        name = folder + "media/" + stem + "_" + std::to_string(n) + "." + extension;
    return name;
}

// True while an attribute of the relationships namespace anywhere below node
// still names the relationship id.
bool idStillUsed(pugi::xml_node node, std::string_view id)
{
    for (pugi::xml_attribute a : node.attributes()) {
        const auto [prefix, local] = splitName(a.name());
        // Any attribute of that namespace counts, not just embed, because links and other
        // references use the same ids.
        if (!prefix.empty() && prefix != "xmlns" && id == a.value() && namespaceOf(node, prefix) == kRelationshipsNs)
            return true;
    }
    for (pugi::xml_node child : node.children())
        if (idStillUsed(child, id))
            return true;
    return false;
}

// What the parts share while pictures are swapped. It refers to the package and the content types
// without owning them, and gathers media to be examined after the last part.
struct PictureSwap {
    Package& package;
    ContentTypes& types;
    std::vector<std::string> replacedMedia;
};

// Points each named drawing of the part at a new media part holding its picture;
// the drawing's extent is left as it is. A relationship no drawing uses any more
// goes, and so (later) does a media part no relationship names.
void swapPictures(XmlPart& part, Relationships& rels, const FillData& data, PictureSwap& swap)
{
    const std::string folder = folderOf(part.name);
    for (pugi::xml_node docPr : elements(part.doc, kPlacementNs, "docPr")) {
        const Picture* picture = pictureFor(docPr, data);
        if (!picture)
            continue;
        // The docPr element and the picture data lie side by side under one drawing container, so
        // the search starts at the parent.
        for (pugi::xml_node blip : elements(docPr.parent(), kDrawingNs, "blip")) {
            pugi::xml_attribute embed = attributeOf(blip, kRelationshipsNs, "embed");
            if (!embed)
                continue;
            // Copied, because the attribute is overwritten below while the old id is still needed.
            const std::string oldId = embed.value();
            const std::string oldTarget = rels.targetOf(oldId);
            const std::string stem = text::toLowerAscii(text::trim(docPr.attribute("name").value()));
            const std::string media = freeMediaName(swap.package, folder, stem.empty() ? "norqword" : stem,
                                                    picture->extension);
            swap.package.put(media, picture->bytes);
            swap.types.ensureDefault(picture->extension, picture->contentType);
            // The target is written relative to the part's folder: "word/media/logo.png" becomes
            // "media/logo.png".
            embed = rels.addImage(media.substr(folder.size())).c_str();
            part.changed = true;
            // Checked after embed has its new id, or the drawing would count as a user of the old
            // one. When two drawings share an id, the relationship stays until the second is
            // swapped.
            if (!idStillUsed(part.doc, oldId)) {
                rels.removeId(oldId);
                if (!oldTarget.empty())
                    swap.replacedMedia.push_back(oldTarget);
            }
        }
    }
}

// The package ---------------------------------------------------------------

std::string mainPartName(const Package& package)
{
    Relationships root(package, "");
    const std::vector<std::string> main = root.targetsOfType("officeDocument");
    // The usual place of the main document serves when the package names none.
    return main.empty() ? "word/document.xml" : main.front();
}

bool loadPart(const Package& package, const std::string& name, XmlPart& part)
{
    const Part* stored = package.find(name);
    // The spelling stored in the package is taken over, so the filled part is later put back under
    // that name.
    part.name = stored ? stored->name : name;
    return stored && parseXml(stored->bytes, part.doc);
}

bool fillPart(XmlPart& part, Package& out, const FillData& data, PictureSwap& swap)
{
    Relationships rels(out, part.name);
    NodeSet done;
    // Rows come first, so the plain pass with product 0 takes up only paragraphs that no row copy
    // has covered. Pictures come last, so a drawing in a repeated row is swapped in each copy.
    repeatProductRows(part.doc, data, done);
    fillParagraphsOnce(part.doc, data, 0, done);
    swapPictures(part, rels, data, swap);
    out.put(part.name, saveXml(part.doc));
    rels.saveInto(out);
    return true;
}

bool anyRelationshipTargets(const Package& package, const std::string& media)
{
    for (const Part& p : package.parts()) {
        const std::string& n = p.name;
        const std::size_t at = n.rfind("_rels/");
        if (at == std::string::npos || n.size() < 5 || n.substr(n.size() - 5) != ".rels")
            continue;
        // Turns the file's path back into its source part by cutting out "_rels/" (6 characters)
        // and ".rels" (5): "word/_rels/document.xml.rels" gives "word/document.xml".
        const std::string source = n.substr(0, at) + n.substr(at + 6, n.size() - at - 6 - 5);
        if (Relationships(package, source).targets(media))
            return true;
    }
    return false;
}

} // namespace

// The template package is left unchanged, so it can be filled again with other data. Everything is
// loaded and checked before the copy is made, and a failure gives no package at all.
std::optional<Package> fillPackage(const Package& templ, const FillData& data, std::string* error)
{
    const Part* typesPart = templ.find("[Content_Types].xml");
    pugi::xml_document typesDoc;
    if (!typesPart || !parseXml(typesPart->bytes, typesDoc) || !typesDoc.document_element()) {
        setError(error, "not a document package: its content types are missing");
        return std::nullopt;
    }
    const std::string mainName = mainPartName(templ);
    std::vector<XmlPart> parts(1);
    if (!loadPart(templ, mainName, parts[0]) || !isElement(parts[0].doc.document_element(), kWordNs, "document")) {
        setError(error, "not a document package: its main document cannot be read");
        return std::nullopt;
    }
    // Headers and footers are found through the main document's relationships. One that cannot be
    // read fails the whole fill, so no document comes out with its placeholders still showing
    // there.
    const Relationships mainRels(templ, parts[0].name);
    for (const char* kind : {"header", "footer"})
        for (const std::string& name : mainRels.targetsOfType(kind)) {
            parts.emplace_back();
            if (!loadPart(templ, name, parts.back())) {
                setError(error, "not a document package: the part " + name + " cannot be read");
                return std::nullopt;
            }
        }

    Package out = templ;
    ContentTypes types(typesDoc);
    // Without this the output would still be declared a template.
    types.makeDocument();
    PictureSwap swap{out, types, {}};
    for (XmlPart& part : parts)
        fillPart(part, out, data, swap);
    // Has to wait until all parts are saved: a header may still show the picture that the main
    // document gave up, and only the relationships stored in the package tell.
    for (const std::string& media : swap.replacedMedia)
        if (!anyRelationshipTargets(out, media)) {
            out.remove(media);
            types.removeOverride(media);
        }
    // Saved last, since both the picture swaps and the removals above change the content types.
    // The name still comes from the template, which typesPart points into.
    out.put(typesPart->name, saveXml(typesDoc));
    return out;
}

bool fillTemplate(const std::filesystem::path& templatePath, const std::filesystem::path& outputPath,
                  const FillData& data, std::string* error)
{
    const auto bytes = files::readAll(templatePath, kMaxPackageSize);
    if (!bytes) {
        setError(error, "the template " + templatePath.string() + " cannot be read");
        return false;
    }
    std::string why;
    const auto templ = readPackage(*bytes, &why);
    // Each step runs only if the one before succeeded, so why keeps the reason of the first
    // failure. Nothing is written to the output path until the whole package is built.
    const auto filled = templ ? fillPackage(*templ, data, &why) : std::nullopt;
    const auto written = filled ? writePackage(*filled, &why) : std::nullopt;
    if (!written) {
        setError(error, templatePath.string() + ": " + why);
        return false;
    }
    if (!files::writeAtomic(outputPath, std::span<const uint8_t>(*written), &why)) {
        setError(error, outputPath.string() + ": " + why);
        return false;
    }
    return true;
}

} // namespace platform::docx
