#pragma once
// The engine of one run: fills vehicle after vehicle and writes each back to
// the record.

#include "object.h"

namespace loadcalc {
struct LoaderRecord;
}

namespace CustomCode {

class LoadCore;

class Engine : public VLoader::Object {
public:
    explicit Engine(std::string name = "Engine")
        : VLoader::Object(std::move(name))
    {
    }
    // True when the problem was solved; reads its problem from the current core.
    virtual bool solve();
};

} // namespace CustomCode
