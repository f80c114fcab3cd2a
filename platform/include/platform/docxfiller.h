#pragma once
// Fills a word-processor template package with the values and pictures a custom
// report hands over, and writes the finished document.
//
// Placeholders, matched in the text of each paragraph of the main document, its
// headers and its footers (a placeholder may be split over several runs; the
// filled text takes the formatting of the run where the placeholder starts):
//   {{n}}       value n (from 1);
//   {{pk.m}}    value m of product k (both from 1);
//   {{p.m}}     in a table row: the row is repeated once per product, the copy
//               for product k showing its value m; without products the row goes.
// A placeholder whose value does not exist is replaced by nothing; other text in
// braces stays as written. Pictures: a drawing whose name or description is a
// key of FillData::pictures (without case) shows that picture instead, in the
// drawing's own size. A template (.dotx) becomes a document.

#include "platform/docxpackage.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::docx {

struct Picture {
    std::vector<uint8_t> bytes;
    std::string extension; // "jpg" or "png", names the new part
    std::string contentType; // "image/jpeg" or "image/png"
};

// Texts are UTF-8.
struct FillData {
    std::vector<std::string> values;
    std::vector<std::vector<std::string>> products;
    std::map<std::string, Picture> pictures; // keys lower case
};

// The filled package; nullopt with a message in error when the template is not
// a readable document package.
std::optional<Package> fillPackage(const Package& templ, const FillData& data, std::string* error = nullptr);

// Reads the template, fills it and replaces outputPath atomically; false with a
// message when the template cannot be read or the document cannot be written
// (an existing document is then left whole).
bool fillTemplate(const std::filesystem::path& templatePath, const std::filesystem::path& outputPath,
                  const FillData& data, std::string* error = nullptr);

} // namespace platform::docx
