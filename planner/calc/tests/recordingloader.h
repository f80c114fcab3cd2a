#pragma once
// A loading component for the tests: every call is recorded with its arguments,
// in order, and the answers after Process come from a script of vehicles and boxes.
// Registered under the real class id while a test holds it.

#include <loadcalc/icloader.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct ScriptedBox {
    int32_t type = 1, orientation = 1, sequence = 0, stop = 0;
    double x = 0, y = 0, z = 0; // tenths of a millimetre
};
struct ScriptedVehicle {
    double axle1 = 0, axle2 = 0, efficiency = 0, length = 0, width = 0, height = 0, weight = 0;
    double cg[3] = {0, 0, 0};
    std::vector<ScriptedBox> boxes;
};
struct LoaderScript {
    std::vector<ScriptedVehicle> vehicles;
    std::string error;
    std::vector<std::string> calls; // filled by the component
};

// Puts a component over the script in the table for the test's life, and takes
// it out again afterwards.
class RecordingLoaderInstall {
public:
    explicit RecordingLoaderInstall(std::shared_ptr<LoaderScript> script);
    ~RecordingLoaderInstall();
};
