#pragma once
// The preview window of kernel reports: CurrentReport page by page with zoom and
// scrolling, printing in three qualities, and, when opened from the results
// window, the annotations of the shown page placed, moved, resized, edited and
// deleted, and the shown page exported. Closing it deletes the annotation pool.

#include "reports/annotationediting.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace reports {

// The caption the caller gives the window, and the last page it can show.
std::string& PreviewCaption();
int16_t& PreviewLastPage();
// What the export button runs in place of ExportPreviewPicture, the export of
// the previewed page (tests install their own).
void setPreviewPageExport(std::function<void()> exportPage);

class RptForm;

// The page display: paints the shown page, the handles of the selected
// annotation and the rubber band, and hands mouse and keys to the editing.
class ReportPicture : public QWidget {
public:
    explicit ReportPicture(RptForm& form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    RptForm& m_form;
};

class RptForm : public QDialog {
public:
    explicit RptForm(QWidget* parent = nullptr);
    ~RptForm() override;

    QComboBox* MhgZoom() const { return m_zoom; }
    QPushButton* CmdReport1(int index) const { return m_report1[index]; }
    QPushButton* CmdPrint(int index) const { return m_print[index]; }
    QPushButton* CmdAnno() const { return m_anno; }
    QLabel* panelPageOf() const { return m_pageOf; }
    QLabel* panelPrintStatus() const { return m_printStatus; }
    ReportPicture* Picture1() const { return m_picture; }
    QScrollBar* HScroll1() const { return m_hscroll; }
    QScrollBar* VScroll1() const { return m_vscroll; }

    AnnotationEditing& editing() { return m_editing; }
    int zoomOffset() const { return m_zoomOffset; }
    bool annotationMode() const { return m_annotationMode; }
    int32_t marginLeft() const { return m_marginLeft; }
    int32_t marginTop() const { return m_marginTop; }

    // Reads the annotation into AnnoText and the annotation settings.
    int16_t AnnoGetInfo(GkHandle item);
    // Prints the pages the printer dialog chooses in quality 0, 1 or 2.
    void print(int quality);
    // The annotation editor for a new annotation.
    void newAnnotation();
    void turnPage(int step);

protected:
    void done(int result) override;
    // Grown beyond its laid-out size, the window gives the room to the page picture;
    // the scroll bars stay at its edges.
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ReportPicture;
    void createControls();
    void connectControls();
    void showPageNumber(int phraseNumber);
    void chooseZoom(int index);
    void updateEditingPage();
    void showEditor();

    QComboBox* m_zoom;
    QLabel* m_zoomLabel;
    QPushButton* m_report1[4];
    QPushButton* m_print[3];
    QPushButton* m_anno;
    QLabel* m_pageOf;
    QLabel* m_printStatus;
    ReportPicture* m_picture;
    QScrollBar* m_hscroll;
    QScrollBar* m_vscroll;
    AnnotationEditing m_editing;
    int m_zoomOffset = 0;
    bool m_annotationMode = true;
    bool m_loading = true;
    int32_t m_marginLeft = 0, m_marginTop = 0;
    // The laid-out size of the window and the places of what grows with it; empty
    // until the load has laid the window out.
    QSize m_laidOut;
    QRect m_pictureHome, m_hscrollHome, m_vscrollHome, m_statusHome;
};

// Shows the preview of CurrentReport modally.
void ShowReportPreview(QWidget* owner);
// The results window's Print Preview of the classic report: scope 1 the current
// container, 2 the whole order (its order contexts cleaned up afterwards).
void PreviewClassicReport(int16_t scope);

} // namespace reports
