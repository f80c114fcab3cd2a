#pragma once
// The engine of one run: fills vehicle after vehicle and writes each back to
// the record.

#include "object.h"

namespace loadcalc {
struct LoaderRecord;
}

namespace VLoader {
class WhereA;
}

namespace CustomCode {

class LoadCore;

class Engine : public VLoader::Object {
public:
    explicit Engine(std::string name = "Engine") : VLoader::Object(std::move(name)) {}
    // Loads the current core's problem into as many vehicles as it needs (up
    // to the core's limit). True when the problem counts as solved; false when
    // a fresh vehicle took nothing, which is then not written back. Exceptions
    // of the strategies pass through.
    virtual bool solve();
    // Appends one finished vehicle to the record.
    virtual void writeBack(loadcalc::LoaderRecord& record, VLoader::WhereA& where);
};

} // namespace CustomCode
