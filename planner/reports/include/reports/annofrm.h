#pragma once
// The annotation editor: the text of a new or an existing annotation with its
// font and colours, and for a new one the pool of earlier annotations to browse
// and put back. It talks to the preview only through the annotation globals:
// AnnoText, the annotation settings, and the choice in AnnoPlaceNew or
// AnnoDeleteChosen.

#include "reports/annotationediting.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace reports {

class AnnoFrm : public QDialog {
public:
    explicit AnnoFrm(QWidget* parent = nullptr);

    QPlainTextEdit* Text1() const { return m_text; }
    QLabel* lblcCount() const { return m_count; }
    QPushButton* CmdBack() const { return m_back; }
    QPushButton* CmdFwd() const { return m_forward; }
    QPushButton* CmdOK() const { return m_ok; }
    QPushButton* CmdPlaceOldPos() const { return m_placeOld; }
    QPushButton* CmdCancel() const { return m_cancel; }
    QPushButton* CmdDelete() const { return m_delete; }
    QPushButton* CmdFont() const { return m_font; }
    QPushButton* CmdcBkgColor() const { return m_backColour; }
    QPushButton* CmdcTextColor() const { return m_textColour; }
    QPushButton* CmdcBrColor() const { return m_lineColour; }
    int poolPosition() const { return m_position; }

    // Reads the browsed pool annotation into the globals and Text1.
    int16_t GetAnnoInfo();

    // Points shown for a size in page units, and back, by the screen's twips a pixel.
    static double pointsOfSize(int16_t size);
    static int16_t sizeOfPoints(double points);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void fillText();
    void takeText();
    void browse(int step);
    void placeOld();
    void accept_();
    void deleteChosen();
    void chooseFont();
    void chooseColour(QPalette::ColorRole role);

    QPlainTextEdit* m_text;
    QLabel* m_poolLabel;
    QLabel* m_count;
    QPushButton *m_back, *m_forward, *m_ok, *m_placeOld, *m_cancel, *m_delete;
    QPushButton *m_backColour, *m_font, *m_textColour, *m_lineColour;
    int m_position = 1;
    GkHandle m_browsed = 0;
    AnnotationBox m_box;
};

} // namespace reports
