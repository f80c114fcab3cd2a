#pragma once
// The designers of the new report style on the report engine. The master walks
// one row per container (report type 1) or per loading-sequence step (type 2)
// and runs the container body or the step body for each; the bodies stack the
// first page, build-up, axle and product listings, each a designer of its own.
// Every part reads what it needs from the report that runs it, by name.

#include "reports/newstylerows.h"

#include <platform/report.h>
#include <scenecore/gk.h>

#include <QString>

#include <cstdint>
#include <functional>

namespace reports {

// Where and how the preview of a master opens (set at its report start).
struct PreviewPlacement {
    QString caption;
    int widthTwips = 0, heightTwips = 0;
    bool maximised = true;
};

class rptMainMaster : public platform::report::Report {
public:
    rptMainMaster();

    void setReportType(int16_t type) { m_reportType = type; }
    int16_t getReportType() const { return m_reportType; }
    int16_t getLastLoad = 0;
    int16_t setDisplayLoad = 0;
    int16_t PrintSingleOrder = 0;
    int16_t PageBreaks = 0;
    QString setCaption;
    int16_t getCurLoad = 0;
    // Only direction 2 has an effect: its count becomes getLastLoad.
    void getStepsDirection(int16_t direction, int16_t count);
    // Adds step row `row` under its number as text.
    void getSeqStops(int16_t row, int16_t stop, int16_t count);
    int16_t getCurSeqLoad() const { return m_curSeqLoad; }
    // The row stored under getCurLoad's text; nullptr when there is none.
    const cZQLoad* getZQSeqLoad() const;
    const cZQLoads& rows() const { return m_rows; }
    const PreviewPlacement& previewPlacement() const { return m_preview; }

    QVariant value(const QString& name) const override;

protected:
    void reportStart() override;
    void dataInitialize() override;
    void fetchData(bool& endOfData) override;
    void reportEnd() override;

private:
    void FillReportLoads();
    int16_t m_reportType = 0;
    int16_t m_direction = 0, m_stepCount = 0;
    int16_t m_curSeqLoad = 0;
    int32_t m_rowCounter = 0;
    cZQLoads m_rows;
    PreviewPlacement m_preview;
};

// The container body: eight frames and eight page breaks.
class rptMasterZQMVG : public platform::report::Report {
public:
    rptMasterZQMVG();
    QVariant value(const QString& name) const override;

protected:
    void reportStart() override;
    void reportEnd() override;

private:
    int16_t m_curLoad = 0;
};

// The body of one loading-sequence step.
class rptLoadSeq : public platform::report::Report {
public:
    rptLoadSeq();
    QVariant value(const QString& name) const override;

protected:
    void reportStart() override;
    void reportEnd() override;

private:
    cZQLoad m_step;
    bool m_hasStep = false;
    int16_t m_lastLoad = 0, m_curLoad = 0, m_reportType = 0, m_seqStopIndex = 0;
};

class rptFirstPgBody : public platform::report::Report {
public:
    rptFirstPgBody();
    QVariant value(const QString& name) const override;

protected:
    void reportStart() override;
    void reportEnd() override;

private:
    int16_t m_curLoad = 0;
};

class rptAxle : public platform::report::Report {
public:
    rptAxle();

protected:
    void reportStart() override;
};

// One container drawn whole, or up to the step's stop in a loading-sequence step.
class rptDiagramType1 : public platform::report::Report {
public:
    rptDiagramType1();

protected:
    void reportStart() override;

private:
    int16_t m_curLoad = 0, m_reportType = 0, m_seqStopIndex = 0;
};

// Two build-up pages of two results-window pictures each.
class rptBuildup : public platform::report::Report {
public:
    rptBuildup();

protected:
    void reportStart() override;
    void reportEnd() override;
};

// Pictures 1 and 2 (first) or 3 and 4 (second) of the results window.
class rptDiagramType2 : public platform::report::Report {
public:
    explicit rptDiagramType2(bool second);

private:
    int m_firstPicture;
};

enum class ListingKind { Products, VolumeRatio, Pieces, Description, Sku };

// The header of a product listing: title, headings and totals; its body runs in
// its detail frame, one row per product.
class ListingHeader : public platform::report::Report {
public:
    explicit ListingHeader(ListingKind kind);
    ListingKind kind() const { return m_kind; }
    QVariant value(const QString& name) const override;

protected:
    void reportStart() override;
    void reportEnd() override;

private:
    ListingKind m_kind;
    int16_t m_curLoad = 0, m_reportType = 0, m_seqStopIndex = 0;
};

class ListingBody : public platform::report::Report {
public:
    explicit ListingBody(ListingKind kind);
    const cProducts& rows() const { return m_rows; }

protected:
    void dataInitialize() override;
    void fetchData(bool& endOfData) override;

private:
    void CollectProductRows();
    ListingKind m_kind;
    cProducts m_rows;
    int32_t m_rowCounter = 0;
};

// The designer names the engine prints as marks: rptProductsHdr, rptPrdByVolHdr, ...
QString listingHeaderName(ListingKind kind);
QString listingBodyName(ListingKind kind);

// Side faces of a clone for a side view: side 0 or 1 shows the long sides,
// 2 or 3 the ends; any other side changes nothing.
void ApplySideFaces(GkHandle clone, int16_t side);

} // namespace reports
