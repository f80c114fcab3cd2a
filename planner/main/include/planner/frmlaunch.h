#pragma once
// The notice shown while another program of the suite starts.

#include <QDialog>

class QLabel;

namespace planner {

class frmLaunch : public QDialog {
public:
    explicit frmLaunch(QWidget* parent = nullptr);
    QLabel* lblMessage = nullptr;
    QLabel* lblLaunch = nullptr;
};

} // namespace planner
