#pragma once
// The launcher's frame: loading it sets up the user by the road the command line
// chose (the single user or the log-in dialog; or the user the command line
// names) and shows the front menu inside it. Closing it ends the user's session.

#include <QMainWindow>

namespace launcher {

class frmZQMDI : public QMainWindow {
public:
    explicit frmZQMDI(QWidget* parent = nullptr);

    // The set-up of the user and the frame (the Load event); may end the program.
    void MDIForm_Load();
    void SetUpUserSession();
    void SetUpGivenUserSession();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void layOut();
    void showFrontMenu();
};

} // namespace launcher
