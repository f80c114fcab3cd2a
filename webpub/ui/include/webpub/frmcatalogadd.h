#pragma once
// The address of a deployed catalogue, shown without being modal: the web
// address of an upload or the folder of a copy, with a button that visits it.
// The address comes from the catalogue's register, which other users may
// write: a web address is visited only when it begins "http://" or
// "https://", a folder only when it names an existing "catalogue.html".

#include <cstdint>
#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace webpub {

struct CatalogueAddressRecord {
    uint8_t kind = 1; // 1 the web address of an upload, 2 the folder of a copy
    std::string address;
};
CatalogueAddressRecord& CatalogueAddress();

class frmCatalogAdd : public QDialog {
public:
    explicit frmCatalogAdd(QWidget* owner = nullptr);

    QLineEdit* txtAddress() const { return m_address; }
    QLabel* panAddress() const { return m_panel; }
    QPushButton* cmdlaunch() const { return m_launch; }
    QPushButton* cmdclose() const { return m_close; }

    void launchClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* m_owner;
    CatalogueAddressRecord m_shown; // the address as the window came up
    QLineEdit* m_address;
    QLabel* m_panel;
    QPushButton* m_launch;
    QPushButton* m_close;
};

// Whether a stored address may be handed to the opener, and as what.
bool VisitableAddress(uint8_t kind, const std::string& shown, std::string& target);

} // namespace webpub
