#pragma once
// The notice shown while one program of the suite starts another: a picture on
// the left, the message above and the program's name below. Each program gives
// the caption its own way round, so the caller sets it.

#include <QDialog>

class QLabel;

namespace common {

class frmLaunch : public QDialog {
public:
    explicit frmLaunch(const QString& caption, QWidget* parent = nullptr);
    QLabel* ImgLaunch = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* lblLaunch = nullptr;
};

} // namespace common
