#pragma once
// The problem core of one run: the run's options, the inventory, the request
// managers, the problem and the error log. At most one core lives in a
// process; while it lives, currentCore points at it.

#include "inventory.h"
#include "ldrerrorfile.h"
#include "requestorders.h"
#include "runaborted.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace VLoader {

// Thrown when a second counted object would be made.
class ldrCountedTooManyObjects {
public:
    virtual ~ldrCountedTooManyObjects() = default;
    virtual const char* text() const { return "Too many counted objects"; }
};

// Counts the live instances of T; the constructor throws
// ldrCountedTooManyObjects when Limit of them already live.
template <class T, int Limit>
class ldrCounted {
protected:
    ldrCounted()
    {
        if (s_count >= Limit)
            throw ldrCountedTooManyObjects();
        ++s_count;
    }
    ldrCounted(const ldrCounted&) = delete;
    ~ldrCounted() { --s_count; }

private:
    static inline int32_t s_count = 0;
};

class LoadCore : public Object, private ldrCounted<LoadCore, 1> {
public:
    LoadCore();
    ~LoadCore() override;

    virtual class Problem* currentProblem() { return nullptr; }
    LoadCore& setProblem(class Problem* problem);
    class Problem* problem() const { return m_problem; }
    // Writes a line end, "Error ", the code, ": ", the texts and a line end to out().
    void error(int32_t code, const std::string* texts, int count);
    std::ostream& out() const { return *m_out; }
    // out() up to the verbosity limit while diagnostics are on; else a sink.
    std::ostream& log(int32_t level) const;
    // For tests: where out() writes (standard output by default).
    void setOut(std::ostream& out) { m_out = &out; }

private:
    class Problem* m_problem = nullptr;
    std::unique_ptr<std::ostream> m_nullStream;
    int32_t m_verbosityLimit = 9;
    std::ostream* m_out;
    bool m_diagnosticsOn = true;
};

extern LoadCore* currentCore;

} // namespace VLoader

namespace CustomCode {

class LoadCore : public VLoader::LoadCore {
public:
    // The error log goes to the host's log and catalogue paths (loaderfiles.h).
    LoadCore();
    ~LoadCore() override;

    std::ostream& dump(std::ostream& out) const override;
    VLoader::Problem* currentProblem() override;

    // Sets up the problem of a record; false (after error 227) when it holds
    // no box type. A vehicle that cannot be loaded logs each refused
    // dimension and 231, a second call logs 228; both throw RunAborted. Each
    // refused box type is logged and gets no request; the others load.
    bool nextProblem(loadcalc::LoaderRecord& record);
    Inventory& inventory() { return m_inventory; }
    Inventory::WhereTypes& whereTypes() { return m_inventory.whereTypes(); }
    VLoader::RequestCluster* requests();
    static int32_t translateError(int32_t code) { return code == 1 ? 219 : code; }
    void logError(int32_t code, const ErrorArguments& arguments = {});
    ldrErrorFile& errorFile() { return m_errorFile; }

    PriorityKey priorityKey() const { return m_priorityKey; }
    loadcalc::LoaderRecord* record() const { return m_record; }
    int32_t maxTrucks() const { return m_maxTrucks; }
    bool useSequence() const { return m_useSequence; }
    bool useOrientation() const { return m_useOrientation; }
    int32_t stackRestriction() const { return m_stackRestriction; }
    bool buildAllLoads() const { return m_buildAllLoads; }
    double internalOverhang() const { return m_internalOverhang; }
    bool buildWalls() const { return m_buildWalls; }
    double startingHeight() const { return m_startingHeight; }
    bool centerLoad() const { return m_centerLoad; }

private:
    void copyOptions(const loadcalc::LoaderRecord& record);
    void addVehicleType(const loadcalc::LoaderRecord& record);
    void addBoxTypes(const loadcalc::LoaderRecord& record);
    void addRequests();

    PriorityKey m_priorityKey = &WhatRequestType::volumeKey;
    loadcalc::LoaderRecord* m_record = nullptr;
    Inventory m_inventory{"WIZ Inventory"};
    ldrErrorFile m_errorFile;
    int32_t m_maxTrucks = 0;
    bool m_useSequence = false;
    bool m_useOrientation = false;
    int32_t m_stackRestriction = 0;
    bool m_buildAllLoads = true;
    double m_internalOverhang = 0.0;
    bool m_buildWalls = false;
    double m_startingHeight = 40.0;
    bool m_centerLoad = false;
    std::unique_ptr<LeafSort> m_leafSort;
    std::unique_ptr<SequenceSort> m_sequenceSort;
    std::unique_ptr<VLoader::LeafLayerRequestManager> m_leafManager;
    std::unique_ptr<VLoader::GroupLayerRequestManager> m_groupManager;
    std::unique_ptr<Problem> m_customProblem;
    // The box types that get a request, in input order.
    std::vector<WhatRequestType*> m_soundTypes;
};

// The current core when it is a CustomCode core, else null.
LoadCore* currentCustomCore();

} // namespace CustomCode
