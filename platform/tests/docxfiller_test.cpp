// The template filler on a small package built here: placeholders split over
// runs, a product row, a picture in the body and one in the header, and the
// refusal of files that are no document package.
#include "platform/docxfiller.h"

#include "platform/files.h"

#include <testsupport/scratchfolder.h>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using platform::docx::FillData;
using platform::docx::Package;
namespace fs = std::filesystem;

// "@MAIN@" is filled in by fixturePackage, so one text serves for a document and for a template.
// There is no entry for jpg, so a filler that adds a JPEG picture has to declare that type itself.
const std::string kTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Default Extension="png" ContentType="image/png"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.)"
    "@MAIN@"
    R"(.main+xml"/></Types>)";

// The root relationships are how a reader finds the main document; they name its path inside the
// package.
const std::string kRootRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// The two pictures are addressed in both allowed ways: rId5 relative to the folder of the
// document, rId6 from the package root with a leading slash. No drawing in the fixtures uses rId6.
const std::string kDocumentRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image1.png"/>)"
    R"(<Relationship Id="rId6" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="/word/media/image2.png"/>)"
    R"(<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)"
    R"(</Relationships>)";

// Relationship ids count per part, so this rId1 has nothing to do with the one in the root
// relationships. It leads to the same picture file as the document's rId6.
const std::string kHeaderRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image2.png"/>)"
    R"(</Relationships>)";

// Starts with a space because it is appended straight after an element name.
const char* const kNamespaces =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")";

// A drawing as word processors write it: the drawing namespaces declared inside.
std::string drawing(const std::string& attribute, const std::string& id)
{
    // The size is written twice, on the wp:extent and again on the a:ext of the picture, and a
    // test checks both. The attribute argument is put in as raw XML, so it may carry a name, a
    // description or both.
    return R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="5486400" cy="3200400"/><wp:docPr id="1" )" + attribute +
        R"(/><a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData>)"
        R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:blipFill><a:blip r:embed=")" +
        id + R"("/></pic:blipFill><pic:spPr><a:xfrm><a:ext cx="5486400" cy="3200400"/></a:xfrm></pic:spPr>)"
             R"(</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
}

std::string documentXml(const std::string& pictures)
{
    // The first paragraph spreads {{1}} over three runs, the middle one bold, and the product row
    // splits {{p.1}} over two. The last paragraph mixes a product picked by number, numbers out of
    // range, and texts that only look like placeholders.
    return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document)") + kNamespaces +
        "><w:body>"
        R"(<w:p><w:r><w:t xml:space="preserve">Order: {{</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>1</w:t></w:r>)"
        R"(<w:r><w:t>}} code {{2}}</w:t></w:r></w:p>)"
        R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Name</w:t></w:r></w:p></w:tc></w:tr>)"
        R"(<w:tr><w:tc><w:p><w:r><w:t>{{p.</w:t></w:r><w:r><w:t>1}}</w:t></w:r></w:p></w:tc>)"
        R"(<w:tc><w:p><w:r><w:t>{{p.2}} of {{1}}</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
        R"(<w:p><w:r><w:t>Second {{p2.1}}, none [{{p9.1}}{{99}}], kept {{x}} {{p.1}} {{</w:t></w:r></w:p>)" +
        pictures + "</w:body></w:document>";
}

// The header has its own split placeholder and its own drawing, so the filler has to work on more
// than the main document.
const std::string kHeader = std::string(R"(<?xml version="1.0" encoding="UTF-8"?><w:hdr)") + kNamespaces +
    R"(><w:p><w:r><w:t>Head {{</w:t></w:r><w:r><w:t>3}}</w:t></w:r></w:p>)" +
    drawing(R"(name="Logo" descr="norqword2")", "rId1") + "</w:hdr>";

Package fixturePackage(const std::string& pictures, const char* main = "document")
{
    Package p;
    std::string types = kTypes;
    // Works on a copy, so the shared text keeps its marker for the next package. The 6 is the
    // length of "@MAIN@".
    types.replace(types.find("@MAIN@"), 6, main);
    p.put("[Content_Types].xml", types);
    p.put("_rels/.rels", kRootRels);
    p.put("word/document.xml", documentXml(pictures));
    p.put("word/_rels/document.xml.rels", kDocumentRels);
    p.put("word/header1.xml", kHeader);
    p.put("word/_rels/header1.xml.rels", kHeaderRels);
    // The picture parts hold plain words, which is enough because the tests compare bytes and
    // never decode an image.
    p.put("word/media/image1.png", std::string("old picture 1"));
    p.put("word/media/image2.png", std::string("old picture 2"));
    return p;
}

FillData fixtureData()
{
    FillData data;
    // Placeholders count from 1, so {{1}} takes the first value and {{3}} the last. The values
    // contain &, < and >, which would break the XML if they went in unescaped.
    data.values = {"A&B <Order>", "C-17", "Ref 3"};
    // Inside a product row {{p.1}} is the first column of that row's product; {{p2.1}} names the
    // second product, "Drum <1>", from anywhere in the document.
    data.products = {{"Box & Co", "12"}, {"Drum <1>", "3"}};
    return data;
}

platform::docx::Picture jpeg(const std::string& bytes)
{
    // The extension and the content type travel with the bytes, so the filler need not recognise
    // the format from the data.
    return {std::vector<uint8_t>(bytes.begin(), bytes.end()), "jpg", "image/jpeg"};
}

// The filled package written and read back, as a reader of the file sees it.
Package roundTrip(const Package& filled)
{
    // Going through the written bytes tests the zip writer and reader along with the filler.
    const auto bytes = platform::docx::writePackage(filled);
    EXPECT_TRUE(bytes.has_value());
    auto reread = platform::docx::readPackage(*bytes);
    EXPECT_TRUE(reread.has_value());
    return *reread;
}

Package filled(const Package& templ, const FillData& data)
{
    std::string error;
    // The filler's own message is printed when filling fails, as the missing result alone would
    // not say why.
    auto out = platform::docx::fillPackage(templ, data, &error);
    EXPECT_TRUE(out.has_value()) << error;
    return roundTrip(*out);
}

std::string partText(const Package& p, const std::string& name)
{
    const auto* part = p.find(name);
    // A part that does not exist reads as empty text, so a comparison with expected bytes fails
    // instead of following a null pointer.
    return part ? std::string(part->bytes.begin(), part->bytes.end()) : std::string();
}

pugi::xml_document parsed(const Package& p, const std::string& name)
{
    pugi::xml_document doc;
    const std::string text = partText(p, name);
    // By default pugixml drops text made of white space alone; parse_ws_pcdata keeps it, so a run
    // that holds just a space still counts in the paragraph texts.
    EXPECT_TRUE(doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) << name;
    return doc;
}

// The texts of each paragraph, joined per paragraph.
std::vector<std::string> paragraphs(const pugi::xml_document& doc)
{
    std::vector<std::string> out;
    for (const pugi::xpath_node& p : doc.select_nodes("//w:p")) {
        std::string text;
        // The leading dot limits the search to this paragraph; without it the query would return
        // the texts of the whole document each time.
        for (const pugi::xpath_node& t : p.node().select_nodes(".//w:t"))
            text += t.node().text().get();
        // Paragraphs without text, such as those that hold a drawing, are left out, so the
        // expected lists stay the same with or without pictures.
        if (!text.empty())
            out.push_back(text);
    }
    return out;
}

// The bytes of the media part the drawing of that name or description shows.
std::string mediaOf(const Package& p, const std::string& partName, const std::string& relsName,
                    const std::string& drawingName)
{
    const pugi::xml_document doc = parsed(p, partName);
    // The namespaces are matched by prefix as written, and the attribute comparison minds the
    // case, so the caller passes the spelling used in the document.
    const std::string query = "//wp:inline[wp:docPr[@name='" + drawingName + "' or @descr='" + drawingName + "']]//a:blip";
    // Follows the chain a word processor follows: the drawing gives an id, the relationships of
    // the same part turn it into a target, and the target names the media part.
    const std::string id = doc.select_node(query.c_str()).node().attribute("r:embed").value();
    const pugi::xml_document rels = parsed(p, relsName);
    const std::string target =
        rels.select_node(("//Relationship[@Id='" + id + "']").c_str()).node().attribute("Target").value();
    // Targets are taken as relative to "word/", the folder of both the document and the header. If
    // a step finds nothing, the result is empty text.
    return partText(p, "word/" + target);
}

TEST(DocxFiller, PlaceholdersSplitOverRunsTakeTheirValuesEscapedAndTheFirstRunsFormat)
{
    const Package out = filled(fixturePackage(""), fixtureData());

    const pugi::xml_document doc = parsed(out, "word/document.xml");
    // The product row appears once for each product, so two rows give four paragraphs. Numbers out
    // of range, {{p9.1}} and {{99}}, become empty, while {{x}}, a {{p.1}} outside a product row
    // and a lone {{ stay as they were typed.
    EXPECT_EQ(paragraphs(doc), (std::vector<std::string>{"Order: A&B <Order> code C-17", "Name", "Box & Co",
                                                         "12 of A&B <Order>", "Drum <1>", "3 of A&B <Order>",
                                                         "Second Drum <1>, none [], kept {{x}} {{p.1}} {{"}));
    const pugi::xml_node firstRun = doc.select_node("//w:p").node().child("w:r");
    // The whole value lands in the run where the placeholder began and takes its format; the bold
    // run that held the "1" stays in place with empty text.
    EXPECT_STREQ(firstRun.child("w:t").text().get(), "Order: A&B <Order>");
    EXPECT_STREQ(firstRun.next_sibling("w:r").child("w:t").text().get(), "");
    // Looks at the raw bytes, since the parser turns the escapes back and would hide whether they
    // were written.
    EXPECT_NE(partText(out, "word/document.xml").find("A&amp;B &lt;Order&gt;"), std::string::npos);
    EXPECT_EQ(paragraphs(parsed(out, "word/header1.xml")).front(), "Head Ref 3");
}

TEST(DocxFiller, AProductRowGoesWithoutProductsAndControlCharactersAreDropped)
{
    FillData data = fixtureData();
    data.products.clear();
    // XML 1.0 allows tab, line feed and carriage return but no other control character below a
    // space, so a value with 0x01 or 0x1F left in would make the document unreadable. The tab has
    // to survive.
    data.values[0] = std::string("Tab\there\x01\x1f");

    const Package out = filled(fixturePackage(""), data);

    const std::vector<std::string> texts = paragraphs(parsed(out, "word/document.xml"));
    EXPECT_EQ(texts[0], "Order: Tab\there code C-17");
    EXPECT_EQ(texts[1], "Name");
    const pugi::xml_document doc = parsed(out, "word/document.xml");
    // Of the two rows in the template the heading row is left; the product row must go entirely
    // and not stay behind with empty cells.
    EXPECT_EQ(doc.select_nodes("//w:tr").size(), 1u);
}

TEST(DocxFiller, NamedDrawingsShowTheHandedPicturesInTheirOwnSize)
{
    struct Case {
        const char* name;
        std::string body;
        std::map<std::string, std::string> pictures; // drawing name -> bytes
    };
    // The first case finds its drawing by name. The second finds one by description, in other
    // capitals than the key "norqword1", and another in the header, where the name is "Logo" and
    // just the description fits.
    const Case cases[] = {
        {"one picture", drawing(R"(name="norqword")", "rId5"), {{"norqword", "JPEG one"}}},
        {"two pictures, the second in the header",
         drawing(R"(name="Picture 1" descr="NorqWord1")", "rId5"),
         {{"norqword1", "JPEG first"}, {"norqword2", "JPEG second"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillData data = fixtureData();
        for (const auto& [name, bytes] : c.pictures)
            data.pictures[name] = jpeg(bytes);

        const Package out = filled(fixturePackage(c.body), data);

        for (const auto& [name, bytes] : c.pictures) {
            const bool header = name == "norqword2";
            // XPath compares exactly, so the lower-case key is turned back into the document's
            // spelling before the drawing is looked for.
            EXPECT_EQ(mediaOf(out, header ? "word/header1.xml" : "word/document.xml",
                              header ? "word/_rels/header1.xml.rels" : "word/_rels/document.xml.rels",
                              name == "norqword1" ? "NorqWord1" : name),
                      bytes);
        }
        // The new picture takes over the frame of the old one: both size entries must be
        // unchanged, in the body and in the header.
        for (const char* part : {"word/document.xml", "word/header1.xml"})
            for (const char* extent : {"//wp:extent", "//a:ext"}) {
                const pugi::xml_document doc = parsed(out, part);
                for (const pugi::xpath_node& e : doc.select_nodes(extent)) {
                    EXPECT_STREQ(e.node().attribute("cx").value(), "5486400");
                    EXPECT_STREQ(e.node().attribute("cy").value(), "3200400");
                }
            }
        // Without this entry the package would hold a jpg part of no declared type.
        EXPECT_NE(partText(out, "[Content_Types].xml").find(R"(Extension="jpg" ContentType="image/jpeg")"),
                  std::string::npos);
        // The body's old picture is used by no drawing any more, so it went.
        EXPECT_EQ(out.find("word/media/image1.png"), nullptr);
        // The relationship must go along with the part, or it would point to something the package
        // no longer has.
        EXPECT_EQ(partText(out, "word/_rels/document.xml.rels").find("rId5"), std::string::npos);
    }
}

TEST(DocxFiller, APictureNotHandedLeavesTheDrawingAsItWas)
{
    // The drawing has a name the filler knows but no picture is handed over, so it keeps its
    // relationship and its old part instead of going blank.
    const Package out = filled(fixturePackage(drawing(R"(name="norqword1")", "rId5")), fixtureData());

    EXPECT_EQ(mediaOf(out, "word/document.xml", "word/_rels/document.xml.rels", "norqword1"), "old picture 1");
    EXPECT_EQ(partText(out, "word/media/image2.png"), "old picture 2");
}

TEST(DocxFiller, ATemplateBecomesADocument)
{
    const Package out = filled(fixturePackage("", "template"), fixtureData());

    // The main part's content type is what tells a template from a document, so a filled template
    // has to change it or it would still open as a template.
    const std::string types = partText(out, "[Content_Types].xml");
    EXPECT_NE(types.find("wordprocessingml.document.main+xml"), std::string::npos);
    EXPECT_EQ(types.find("wordprocessingml.template.main+xml"), std::string::npos);
}

TEST(DocxFiller, WhatIsNoDocumentPackageIsRefusedAndTheOldDocumentStays)
{
    testsupport::ScratchFolder folder("cv-docx-refused");
    const auto good = platform::docx::writePackage(fixturePackage(""));
    ASSERT_TRUE(good.has_value());
    // The writer accepts a package without content types and one with broken XML, which lets the
    // test build sound zip files whose contents are wrong.
    Package noTypes = fixturePackage("");
    noTypes.remove("[Content_Types].xml");
    Package badXml = fixturePackage("");
    badXml.put("word/document.xml", std::string("<w:document><w:body>"));
    // A zip file keeps its directory at the end, so the first half has none and is not recognised
    // as a package at all.
    std::vector<uint8_t> cut(good->begin(), good->begin() + static_cast<long>(good->size() / 2));
    std::vector<uint8_t> flipped = *good;
    // A local header takes 30 bytes and the name "[Content_Types].xml" 19, so without extra fields
    // the data begins at byte 49. XOR with a value other than 0 is certain to change the byte,
    // which the check on reading must notice.
    flipped[60] ^= 0x55; // inside the first part's deflated bytes
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    // The first three fail when the bytes are read as a zip, the last two when the contents are
    // examined. The third column is the part of the message that tells these causes apart.
    const Case cases[] = {
        {"plain text", {'h', 'e', 'l', 'l', 'o'}, "not a zip package"},
        {"cut in half", cut, "not a zip package"},
        {"a byte changed", flipped, "damaged"},
        {"no content types", *platform::docx::writePackage(noTypes), "content types"},
        {"a broken main document", *platform::docx::writePackage(badXml), "main document"},
    };
    const fs::path out = folder.path() / "out.docx";
    // An older document stands at the output path from the start and is compared after each
    // refusal, so writing must not begin before filling has succeeded.
    ASSERT_TRUE(platform::files::writeAtomic(out, std::string("old document")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path templ = folder.path() / "t.docx";
        ASSERT_TRUE(platform::files::writeAtomic(templ, std::span<const uint8_t>(c.bytes)));
        std::string error;

        EXPECT_FALSE(platform::docx::fillTemplate(templ, out, fixtureData(), &error));

        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(platform::files::readText(out), "old document");
    }
    std::string error;
    // A template that is not there gets a message of its own, so a user can tell a wrong path from
    // a bad file.
    EXPECT_FALSE(platform::docx::fillTemplate(folder.path() / "missing.docx", out, fixtureData(), &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(DocxFiller, AFilledTemplateIsWrittenAsADocumentFile)
{
    testsupport::ScratchFolder folder("cv-docx-written");
    const fs::path templ = folder.path() / "t.dotx";
    // The span looks into a temporary vector, which lives until the whole statement is done and so
    // outlasts the write.
    ASSERT_TRUE(platform::files::writeAtomic(templ, std::span<const uint8_t>(*platform::docx::writePackage(
                                                        fixturePackage(drawing(R"(name="norqword")", "rId5"))))));
    FillData data = fixtureData();
    data.pictures["norqword"] = jpeg("JPEG bytes");

    // The error argument is left out here; a caller that needs just the yes or no can do without
    // it.
    ASSERT_TRUE(platform::docx::fillTemplate(templ, folder.path() / "out.docx", data));

    // Reads the file back from disk and follows the drawing to its bytes, so the picture is
    // checked through the whole path from template file to document file.
    const auto bytes = platform::files::readAll(folder.path() / "out.docx");
    ASSERT_TRUE(bytes.has_value());
    const auto out = platform::docx::readPackage(*bytes);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(mediaOf(*out, "word/document.xml", "word/_rels/document.xml.rels", "norqword"), "JPEG bytes");
}

} // namespace
