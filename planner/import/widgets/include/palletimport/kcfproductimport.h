#pragma once
// The Product Database window's "External Import using KCF": the products of a
// line-coded text file as rows of a new database or of the current one.

namespace productdb {
class frmProdDB;
}

namespace palletimport {

// Chooses the file and reads and checks it; then, for a new database, asks for
// an unused name (the current database stays current when the user gives up),
// stores the rows there and asks whether to work with it; otherwise adds the
// rows to the current database. The window lists its database afterwards.
void ImportKcfToProductDatabase(productdb::frmProdDB& window, bool asNewDatabase);
// Gives the window's two items their command, and the main window's item its own.
void InstallKcfImport();

} // namespace palletimport
