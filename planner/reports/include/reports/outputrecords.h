#pragma once
// The records that carry one output from the code that starts it to the code that
// composes, renders and saves its pages. One instance each per program; all start
// empty (texts "", numbers and flags 0).

#include <cstdint>
#include <string>
#include <vector>

namespace reports {

// The hand-over to the web publisher; the request key of each member in brackets.
struct PublishJob {
    std::string JobProductName; // [pn]
    std::string JobProductCode; // [pc]
    uint8_t JobMode = 0; // [mode] 1 private, 2 shared, 3 global
    int16_t JobVersion = 0; // [version] 1 new catalogue, 2 add to one
    std::string CatalogueName; // [name]
    std::string CataloguePath; // [path] ends in '/'
    std::string CatalogueFolder;
    std::string CatalogueListFile;
    int16_t PageMode = 0; // -1 while the publisher's pictures are composed
    int16_t SaveFailed = 0; // -1 when saving the last publisher picture failed
    int16_t PicWidth = 0; // [picwidth] page units
    int16_t PicHeight = 0; // [picheight]
    std::string NumTrks; // [numtrks]
};

struct PagePixelSize {
    int32_t Height = 0;
    int32_t Width = 0;
};

// The web-page and e-mail picture exports.
struct WebMailExport {
    uint8_t Kind = 0; // 1 report page, 2 diagram
    std::string HtmlPath; // empty during the e-mail exports
    std::string PicturePath;
    std::vector<std::string> PageNames; // 1..PageCount; element 0 unused
    int16_t PageCount = 0;
    std::vector<PagePixelSize> PageSizes; // 1..PageCount; element 0 unused
    int16_t ToSetFile = 0; // -1 while a web-page or e-mail picture export runs
    std::string MailStem;
};

// The folder and file name an export's file dialog proposes next time.
struct ExportName {
    std::string Folder;
    std::string FileName;
};

// One pair per export command; a command reads and fills only its own.
struct LastExportNames {
    ExportName SolutionText;
    ExportName LoadXml;
    ExportName FullOrderText;
    ExportName Picture;
    ExportName PictureChooser;
    ExportName SingleDiagram;
    ExportName WebPage;
    ExportName Pdf;
    ExportName ReportPicture;
};

// One custom report template on its way between the manager, the properties
// dialog and the report run.
struct TemplateRecord {
    std::string Name;
    double Width = 0;
    double Height = 0;
    uint8_t Units = 0; // 0 millimetres, 1 inches
    int16_t Accepted = 0;
    int16_t EditKind = 0; // 2 new template, 1 existing one
    int16_t InProgress = 0; // -1 while a custom report run prepares its pictures
    int16_t ReportType = 0; // 1 two pictures, 2 one picture
    uint8_t PictureType = 0; // 0 PCX, 1 JPEG
    int16_t ViewKind1 = 0;
    int16_t ViewKind2 = 0;
    int16_t VersionStamp = 0;
};

PublishJob& publishJob();
WebMailExport& webMailExport();
LastExportNames& lastExportNames();
TemplateRecord& templateRecord();
// The page of the current report that the preview window shows, from 1.
int16_t& PreviewPage();

// Puts the records above back to their start state (tests only).
void resetOutputRecords();

} // namespace reports
