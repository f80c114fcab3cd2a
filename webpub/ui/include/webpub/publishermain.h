#pragma once
// The web publisher webpublisher's start: the suite's set-up steps, then the
// road by start mode. 204 carries out the publishing request in the temporary
// folder and ends (no window, no single-instance check: the catalogue's own
// guard protects the catalogue, and the requester must always read an answer);
// any other mode opens the interactive road on the user's private catalogues.

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace webpub {

struct PublisherStart {
    // The exit code when the program ends at once (the batch road's answer);
    // -1 when the main window is up and the program lives on in it.
    int exitCode = 0;
    std::unique_ptr<QWidget> window;
};
PublisherStart Main(const std::vector<std::string>& args);

// What the shared results-window code asks of every program that carries it:
// a results seam whose members do nothing, and solution-dialog hooks that
// show no dialog.
void InstallPublisherStubs();
// The stub's picture export: nothing is exported.
int16_t GraphicsExport(int16_t kind);
// [Main-Viewer] SolDialog: 1 or 2, anything else 2.
int16_t ReadPublisherSolutionDialogMode();

inline constexpr const char* kPublisherTitle = "CARGOVANE's Web Page Publisher";

} // namespace webpub
