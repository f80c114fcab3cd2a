#pragma once
// The progress window of the help-file copy: where the pages come from and go
// to, the page being copied and a bar from 0 to 100. The common library's copy
// fills it through progress(); the window shows itself at the first news.

#include "common/help.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;

namespace launcher {

class FrmFileCopy : public QDialog {
public:
    explicit FrmFileCopy(QWidget* parent = nullptr);

    QGroupBox* frameFrom;
    QLabel* lblcFrom;
    QGroupBox* frameTo;
    QLabel* lblcTo;
    QGroupBox* fra3Copy;
    QProgressBar* pbgtFileCopy;
    QLabel* lblcFile;

    // Callbacks into this window; it must outlive the copy.
    common::HelpCopyProgress progress();
};

} // namespace launcher
