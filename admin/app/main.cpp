// siteadmin: the site administrator. Started from the launcher's front menu with
// the calling user's id as its whole command line, or with none.

#include "admin/frmna.h"
#include "admin/siteadmin.h"

#include "common/programend.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("siteadmin");
    try {
        const auto frame = admin::RunSiteAdmin(std::vector<std::string>(argv + 1, argv + argc));
        return QApplication::exec();
    } catch (const common::ProgramEnd& end) {
        return end.exitCode();
    }
}
