#pragma once
// Modal windows of every program of the suite: programs run them with exec();
// tests install a runner that drives the window (clicks a button or closes it)
// and returns, so no test ever waits in a modal loop.

#include <functional>

class QDialog;

namespace platform {

using ModalRunner = std::function<void(QDialog&)>;
// Installs a runner (empty: exec() again) and returns the one it replaces.
ModalRunner setModalRunner(ModalRunner runner);
void runModal(QDialog& dialog);

} // namespace platform
