#pragma once
// "Load Estimation": how much of the vehicle's load space each product of the
// analysis fills by volume, before any calculation, with its loading codes. It
// reads the current records only.

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace calc {

// Volume shares in tenths of a percent: the whole part of
// quantity x L x W x H x 1000 / V + 0.49999999, V the vehicle's maximum load
// length x width x load height, all in the current units. 0 for an empty space.
std::vector<long> LoadEstimateShares();

class frmLoadEst : public QDialog {
    Q_OBJECT
public:
    frmLoadEst(const std::string& problemName, const std::string& problemCode, QWidget* parent = nullptr);

    QTableWidget* SpreadEstimate = nullptr;
    QLineEdit* txtcProdName = nullptr;
    QLineEdit* txtcProdCode = nullptr;
    QLabel* lblcLoadWiz = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void fillGrid();
};

} // namespace calc
