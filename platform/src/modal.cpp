/*
 * Runs a dialog through an installed runner, or through exec() when there is none; setModalRunner
 * returns the previous runner so it can be restored.
 */
#include "platform/modal.h"

#include <QDialog>

#include <utility>

namespace platform {
namespace {

ModalRunner& installedRunner()
{
    static ModalRunner runner;
    return runner;
}

} // namespace

ModalRunner setModalRunner(ModalRunner runner)
{
    ModalRunner previous = std::move(installedRunner());
    installedRunner() = std::move(runner);
    return previous;
}

void runModal(QDialog& dialog)
{
    if (installedRunner()) {
        installedRunner()(dialog);
        return;
    }
    dialog.exec();
}

} // namespace platform
