// A second process for the exclusive-open test: opens the database named by its
// first argument with the installation folder of its second, answers every
// message box, and writes into the file of its third argument "opened" or the
// title of the box it was shown. Exits 0 when the database opened.

#include "productdb/productdatabase.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include "platform/dict.h"
#include "testsupport/shippeddictionary.h"

#include <fstream>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    platform::dict::SetLangFile(testsupport::shippedDictionary().c_str());
    common::appFolder() = argv[2];
    auto boxes = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(boxes);
    productdb::Database database;
    const bool opened = productdb::OpenProductDatabase(database, argv[1]);
    std::ofstream out(argv[3], std::ios::binary);
    if (opened)
        out << "opened";
    else if (!boxes->shown().empty())
        out << boxes->shown().front().title;
    return opened ? 0 : 1;
}
