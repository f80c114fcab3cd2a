#include "productdb/install.h"

#include "productdb/location.h"
#include "productdb/productdatabase.h"

#include "planner/mainform.h"
#include "planner/productforms.h"

namespace productdb {

void InstallProductDatabase()
{
    UsePasswordSetting();
    planner::ProductDatabaseHooks hooks;
    hooks.choose = [](planner::MainForm& window) { return ChooseProductDatabase(&window.widget()); };
    hooks.readPath = [] { ReadProductDbPath(); };
    planner::setProductDatabaseHooks(std::move(hooks));
}

} // namespace productdb
