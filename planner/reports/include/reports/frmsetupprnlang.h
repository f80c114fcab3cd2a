#pragma once
// The print-language set-up: one installed print language's 71 phrases edited
// beside the reference phrases of the file's [default] section, and the language
// grid behind its language button. It loads the set-up numbering of the print
// phrases; its caller loads the start-up numbering again when it has closed.

#include "reports/printlanguagesetup.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;

namespace reports {

class FrmSetupPRNLang : public QDialog {
public:
    explicit FrmSetupPRNLang(QWidget* parent = nullptr);

    // False when the print-language file could not be loaded; the caller then
    // does not show the dialog.
    bool isLoaded() const { return m_loaded; }
    bool changed() const { return m_changed; }

    QComboBox* languages() const { return m_languages; }
    QTreeWidget* phraseList() const { return m_list; }
    QLineEdit* phraseEdit() const { return m_edit; }
    QLabel* phrasePanel() const { return m_panel; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* languageButton() const { return m_language; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* messagePanel() const { return m_message; }

    void cmdSave_Click();
    void cmdLanguage_Click();
    // Closing asks first while edits are unsaved.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The constructor's steps.
    void buildControls();
    void buildStatusBar();
    void layOut();
    void connectControls();
    void showPrintLanguage();
    void FillComboLangEdit();
    void FillPhraseList();
    void selectFirstRow();
    void languageChosen();
    void rowSelected();
    void phraseEdited(const QString& text);
    // The descriptor of the chosen language, 1 when none is chosen.
    int descriptor() const;
    std::vector<PhraseRow> listRows() const;

    bool m_loaded = false;
    bool m_changed = false;
    bool m_saving = false;
    bool m_filling = false;
    QLabel* m_editCaption = nullptr;
    QComboBox* m_languages = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_panel = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_language = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_status = nullptr;
    QLabel* m_message = nullptr;
};

} // namespace reports
