#pragma once
// The web publisher's records: the open catalogue of the main window, the batch
// road's job, the order being added interactively, and the progress protocol
// that every long run of the main window follows. One instance of each record a
// program, with a reset for tests.

#include "webpub/catalogue.h"
#include "webpub/pageregister.h"

#include <array>
#include <cstdint>
#include <string>

namespace webpub {

struct CurrentCatalogueRecord {
    std::string rootFolder; // the kind's web folder; a global catalogue's own folder once opened
    std::string folder; // empty while no catalogue is open
    uint8_t kind = kPrivateCatalogue;
    uint8_t descColumn = 1;
    std::string name; // empty while no catalogue is open
    std::string listFile;
    std::string prefix;

    bool open() const { return !name.empty(); }
    CatalogueContext context() const { return {folder, name, kind, listFile, prefix, descColumn}; }
};
CurrentCatalogueRecord& CurrentCatalogue();
// The start values: the private kind with its root folder and list file, no
// catalogue open, the description column of the user's settings.
void ResetCurrentCatalogue();

struct PublishJobRecord {
    std::string name;
    std::string loadFilePath;
    std::string loadFileName;
    std::string caption;
    std::string date;
    uint8_t kind = kPrivateCatalogue;
    int16_t version = 0;
    std::string prefix;
    std::string baseFolder;
    std::string folder;
    std::string listFile;
    long orderCount = 0;
    uint8_t descColumn = 1;
    long pictureWidth = 0;
    long pictureHeight = 0;
    int16_t containerCount = 0;

    CatalogueContext context() const { return {folder, name, kind, listFile, prefix, descColumn}; }
};
PublishJobRecord& PublishJob();

struct ContainerPageFiles {
    std::string page; // "<stem>_<i>.html"
    std::string picture; // "<stem>_<i>.jpg"
};
struct PageBuildRecordData {
    uint8_t loadKind = 0; // 0 unreadable, 1 or 2 a kernel file without viewer data, 3 a stored solution
    std::array<ContainerPageFiles, 101> pages; // 1 to containerCount used
    int16_t containerCount = 0;
    std::string loadFilePath;
    std::string loadFileName;
    std::string description;
    std::string date;
    uint32_t pictureWidth = 748;
    uint32_t pictureHeight = 0;
    std::string pageStem;
};
PageBuildRecordData& PageBuildRecord();

void resetPublisherRecords();

// The two roads' additions to a catalogue list (always appended): the batch
// job's catalogue, and a new catalogue of the current kind under that name.
bool AddCatalogueToList(const PublishJobRecord& job);
bool AddCurrentCatalogueToList(const std::string& name);

// The main window's page list: the register's orders into pageEntries(); a
// register counting no order leaves them as they were and gives false.
bool FillPageList();
// The current catalogue's entry page from pageEntries(); nothing is written
// (and an existing page stays) while the page list is empty. False when the
// page could not be written.
bool WriteCurrentCatalogueIndex(const std::string& programFolder);
// The batch job's entry page from pageEntries().
bool WriteCatalogueIndex(const std::string& programFolder);

// Step j of n of a progress run: the bar's percentage (at least 1), the frame's
// caption "j of n", and whether the window is brought up (steps 1, the whole
// parts of 0.3 n and 0.6 n, and n).
struct ProgressStep {
    int percent = 1;
    std::string caption;
    bool showWindow = false;
};
ProgressStep ProgressFor(long step, long steps);

} // namespace webpub
