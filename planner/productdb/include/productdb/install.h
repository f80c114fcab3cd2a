#pragma once
// Gives the main window the product database: its choice, the remembered
// database and the password setting.

namespace productdb {

void InstallProductDatabase();

} // namespace productdb
