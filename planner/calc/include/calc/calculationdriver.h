#pragma once
// The calculation driver behind the main window's calculate commands: prepares
// the records for the chosen wizard, runs it, post-processes every result file it
// left, reads them back a vehicle at a time into the kernel and opens the results
// window; when that closes, the 50 ms timer takes the user back to the input.
// Every way out leaves the main frame enabled and shown, or the results window
// open.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QObject>

#include "calc/loadingcomponent.h"

class QTimer;

namespace calc {

// The program installs the results window's opener at start, so that the results
// window may link the calculation and never the other way round. With none
// installed the results count as closed at once and the user is back at the input.
void setResultsWindowOpener(std::function<void()> open);

// What the driver needs of the program around it; tests replace it.
class CalculationHost {
public:
    virtual ~CalculationHost() = default;
    virtual void setFrameEnabled(bool enabled) = 0;
    virtual void setFrameVisible(bool visible) = 0;
    // Shows the results window modeless; it clears ResultsShown when it closes.
    // By default through the installed opener.
    virtual void openResultsWindow();
    // Ends the main window (the exit flag or the results window's return to menu).
    virtual void closeMainWindow() = 0;
    virtual LoadingRun runLoadingComponent(std::string& path);
    virtual void calcAxleWeights(const std::string& file);
    // False when the editor could not be started (the user has been told why).
    virtual bool startLoadEditor();
};

// The header's kind "C**", "LB", the name and the offsets table the writers use.
void SerializeLoad(const std::string& name);
// The files matching pattern (a folder and a name with "*" and "?").
int16_t getNumLastTruck(const std::string& pattern);

class CalculationDriver : public QObject {
    Q_OBJECT
public:
    explicit CalculationDriver(CalculationHost& host, QObject* parent = nullptr);
    ~CalculationDriver() override;

    void RunCalculation();
    // The wizard run and the post-processing; false with a message shown when a
    // step failed (nothing of that run is to be read back).
    bool SetTruckWizard();
    void GoToInput();

    bool ExitFlag = false;
    bool ReturnToMenu = false;
    QTimer* tmrCalc = nullptr;

private:
    void backToInput();
    bool postProcess(const std::string& workingPath, double keptLength, double keptWidth);
    bool buildVehicles();
    void reportFailure(const std::string& file, const std::string& why);

    CalculationHost& m_host;
    std::string m_componentError;
};

} // namespace calc
