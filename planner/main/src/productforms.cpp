#include "planner/productforms.h"

#include "planner/frmzqtab.h"

namespace planner {

namespace {

ProductDialog& currentDialog()
{
    static ProductDialog dialog;
    return dialog;
}

FractionTable& currentFractionTable()
{
    static FractionTable table;
    return table;
}

} // namespace

void setFractionTable(FractionTable table)
{
    currentFractionTable() = std::move(table);
}

void showFractionTable(QWidget* parent)
{
    if (currentFractionTable())
        currentFractionTable()(parent);
}

ProductDialog setProductDialog(ProductDialog dialog)
{
    ProductDialog old = std::move(currentDialog());
    currentDialog() = std::move(dialog);
    return old;
}

void showProductDialog(frmZQtab& window, int uMode, int iMode)
{
    window.UseModelData = false;
    if (currentDialog())
        currentDialog()(window, uMode, iMode);
}

bool ChooseProductDatabase(frmZQtab&)
{
    return false;
}
void ReadProductDbPath() {}
void OpenProductDatabase(frmZQtab&) {}

} // namespace planner
