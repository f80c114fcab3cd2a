#pragma once
// The frame of the main program: it opens the first input data when it loads,
// holds the main tabbed window, never shrinks below the screen mode, and tells
// the launcher on close whether to end ("0") or show its menu again ("2").

#include <QMainWindow>

namespace planner {

class frmZQtab;

class ZQMDI : public QMainWindow {
public:
    explicit ZQMDI(QWidget* parent = nullptr);
    ~ZQMDI() override;

    void MDIForm_Load();
    frmZQtab& mainWindow() const { return *m_tab; }
    // The title: the analysis' file name and the program's name, or phrase 4535
    // while the analysis has no file.
    void ShowFileInTitle();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmZQtab* m_tab = nullptr;
};

// Frame caption = phrase 2643.
void SetFrameCaption(QWidget& frame);

} // namespace planner
