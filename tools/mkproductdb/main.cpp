// mkproductdb SOURCE DATABASE SITE: writes a product database from a text source
// through the database layer, under the password setting of the site SITE. The
// source is tab-separated: a first line of field names of table Products, then
// one product a line; empty fields stay Null. A line "#arrangement" followed by
// field names and rows fills table Arrangements the same way. Lines starting
// with "#" otherwise are comments. Any refused row fails the build.

#include "productdb/productdatabase.h"
#include "productdb/schema.h"

#include "common/pathtable.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream s(line);
    std::string field;
    while (std::getline(s, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: mkproductdb SOURCE DATABASE SITE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "mkproductdb: cannot read " << argv[1] << "\n";
        return 1;
    }
    common::appFolder() = std::string(argv[3]) + "/";
    const std::string out = argv[2];
    std::error_code ec;
    std::filesystem::remove(out, ec);
    if (auto e = productdb::CreateProductDatabase(out)) {
        std::cerr << "mkproductdb: " << out << ": " << e.text << "\n";
        return 1;
    }
    productdb::Database db;
    if (auto e = productdb::Database::open(out, platform::db::Key::Password, db)) {
        std::cerr << "mkproductdb: " << out << ": " << e.text << "\n";
        return 1;
    }
    const platform::db::TableDef* table = &productdb::kProductsTable;
    productdb::Recordset rs;
    db.openTable(table->name, table, rs);
    std::vector<std::string> names;
    std::string line;
    int lineNumber = 0;
    int status = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "#arrangement") {
            table = &productdb::kArrangementsTable;
            db.openTable(table->name, table, rs);
            names.clear();
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        const auto fields = split(line);
        if (names.empty()) {
            names = fields;
            continue;
        }
        rs.addNew();
        for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) {
            if (fields[i].empty())
                continue;
            if (auto e = rs.setField(names[i], fields[i])) {
                std::cerr << argv[1] << ":" << lineNumber << ": " << e.text << "\n";
                status = 1;
            }
        }
        if (auto e = rs.update()) {
            std::cerr << argv[1] << ":" << lineNumber << ": " << e.text << "\n";
            rs.cancelUpdate();
            status = 1;
        }
    }
    db.close();
    if (status)
        std::filesystem::remove(out, ec);
    return status;
}
