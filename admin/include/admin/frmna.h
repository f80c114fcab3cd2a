#pragma once
// The site administrator's frame: the administration menu, the user list and the
// other lists are its children, several open at once. Loading it runs the log-on
// (and, when no password is stored yet, asks for one) before anything of the
// site is shown; a refused log-on ends the program.

#include "admin/frmpword.h"

#include <QMainWindow>

class QMdiArea;

namespace admin {

class norqmenb;

class frmNA : public QMainWindow {
public:
    // callingUser: the id the command line named, blank for none.
    frmNA(LogOnCheck check, std::string callingUser, QWidget* parent = nullptr);

    QMdiArea* area() const { return m_area; }
    norqmenb* menu() const { return m_menu; }

    // Shows the frame and runs the log-on; false when it was refused.
    bool Form_Load();
    bool LogOnAccepted = false;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool setPasswordFirst();

    LogOnCheck m_check;
    std::string m_callingUser;
    QMdiArea* m_area;
    norqmenb* m_menu = nullptr;
};

} // namespace admin
