/*
 * Keeps one replaceable handler for each kind of form or database command and forwards the
 * planner's calls to it, so the callers need not know which library implements them. The set
 * functions fill a slot, and the show and command functions look in that slot at the moment they
 * are called. With the slot empty a call does nothing, and ChooseProductDatabase answers false.
 * The slots are plain statics without a lock, so installing and calling must not overlap between
 * threads.
 */
#include "planner/productforms.h"

namespace planner {

namespace {

// The one installed handler of its kind; empty until a library installs it.
template <class Handler>
Handler& installed()
{
    static Handler handler;
    return handler;
}

// The handler's type alone picks the slot: two kinds declared as the same type would overwrite
// each other.
template <class Handler>
Handler replace(Handler handler)
{
    Handler old = std::move(installed<Handler>());
    installed<Handler>() = std::move(handler);
    return old;
}

} // namespace

void setFractionTable(FractionTable table)
{
    replace(std::move(table));
}

void showFractionTable(QWidget* parent)
{
    if (installed<FractionTable>())
        installed<FractionTable>()(parent);
}

ProductDialog setProductDialog(ProductDialog dialog)
{
    return replace(std::move(dialog));
}

void showProductDialog(frmZQtab& window, int uMode, int iMode)
{
    if (installed<ProductDialog>())
        installed<ProductDialog>()(window, uMode, iMode);
}

InputDataReport setInputDataReport(InputDataReport report)
{
    return replace(std::move(report));
}

void showInputDataReport(frmZQtab& window, bool print)
{
    if (installed<InputDataReport>())
        installed<InputDataReport>()(window, print);
}

// The hooks travel as one struct, so a second call replaces the whole set, and a member left empty
// turns its command off.
void setProductDatabaseHooks(ProductDatabaseHooks hooks)
{
    replace(std::move(hooks));
}

bool ChooseProductDatabase(MainForm& window)
{
    const auto& hooks = installed<ProductDatabaseHooks>();
    // A caller cannot tell a hook that is not installed from one that returned false.
    return hooks.choose && hooks.choose(window);
}

void ReadProductDbPath()
{
    if (const auto& hooks = installed<ProductDatabaseHooks>(); hooks.readPath)
        hooks.readPath();
}

void OpenProductDatabase(MainForm& window)
{
    if (const auto& hooks = installed<ProductDatabaseHooks>(); hooks.openWindow)
        hooks.openWindow(window);
}

void ShowDatabasePicker(MainForm& window)
{
    if (const auto& hooks = installed<ProductDatabaseHooks>(); hooks.picker)
        hooks.picker(window);
}

void CreateProductDatabaseCommand(MainForm& window)
{
    if (const auto& hooks = installed<ProductDatabaseHooks>(); hooks.createDatabase)
        hooks.createDatabase(window);
}

void ExportProductsToDatabase(MainForm& window)
{
    if (const auto& hooks = installed<ProductDatabaseHooks>(); hooks.exportProducts)
        hooks.exportProducts(window);
}

void ImportKpfToNewDatabase(MainForm& window)
{
    if (const auto& hooks = installed<ProductDatabaseHooks>(); hooks.importKpf)
        hooks.importKpf(window, false);
}

void MacroKPF(MainForm& window)
{
    if (const auto& hooks = installed<ProductDatabaseHooks>(); hooks.importKpf)
        hooks.importKpf(window, true);
}

} // namespace planner
