#pragma once
// The catalogue a routine of the web publisher works on, as either road names
// it: the batch road's job and the interactive road's open catalogue both give
// this context, so every register, page and list writer exists once.
//
// Folders end in '/' and keep their letter case as they stand on disk; the
// names of the files the publisher makes (prefix, page number, container
// number) are lower case.

#include <cstdint>
#include <string>

namespace webpub {

enum CatalogueKind : uint8_t { kPrivateCatalogue = 1, kSharedCatalogue = 2, kGlobalCatalogue = 3 };

struct CatalogueContext {
    std::string folder; // the catalogue's own folder
    std::string name;
    uint8_t kind = kPrivateCatalogue;
    std::string listFile; // "List.nwp" of the kind's root folder
    std::string prefix; // of the page files
    uint8_t descColumn = 1; // 1 product name, 2 product code

    std::string registerFile() const { return folder + "name.map"; }
    std::string pageFolder() const { return folder + "catalogue/"; }
};

// The page-file prefix of a kind: the user id without blanks (lower case),
// "share" or "global".
std::string PagePrefix(uint8_t kind, const std::string& userId);

} // namespace webpub
