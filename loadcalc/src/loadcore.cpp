#include "loadcore.h"

#include "inputfaults.h"

#include "loadcalc/loaderfiles.h"

#include <algorithm>
#include <iostream>
#include <streambuf>

namespace VLoader {
namespace {

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
};

NullBuffer nullBuffer;

} // namespace

LoadCore* currentCore = nullptr;

LoadCore::LoadCore() : Object("LoadCore"), m_nullStream(std::make_unique<std::ostream>(&nullBuffer)), m_out(&std::cout)
{
    currentCore = this;
}

LoadCore::~LoadCore()
{
    currentCore = nullptr;
}

LoadCore& LoadCore::setProblem(class Problem* problem)
{
    m_problem = problem;
    return *this;
}

void LoadCore::error(int32_t code, const std::string* texts, int count)
{
    out() << '\n' << "Error " << code << ": ";
    for (int i = 0; i < count; ++i)
        out() << texts[i];
    out() << '\n';
}

std::ostream& LoadCore::log(int32_t level) const
{
    if (level <= m_verbosityLimit && m_diagnosticsOn)
        return out();
    return *m_nullStream;
}

} // namespace VLoader

namespace CustomCode {

LoadCore::LoadCore() : m_errorFile(loadcalc::logFilePath(), loadcalc::catalogueFilePath()) {}

LoadCore::~LoadCore() = default;

LoadCore* currentCustomCore()
{
    return dynamic_cast<LoadCore*>(VLoader::currentCore);
}

std::ostream& LoadCore::dump(std::ostream& out) const
{
    out << name() << ": " << '\n' << "==Core component==" << '\n';
    m_inventory.dump(out) << '\n';
    // The problem counts once it is set, not when it was merely built: a
    // record without box types leaves it unset.
    if (VLoader::Problem* current = problem())
        current->dump(out << "==Core component==" << '\n') << '\n';
    return out;
}

VLoader::Problem* LoadCore::currentProblem()
{
    setProblem(m_customProblem.get());
    return m_customProblem.get();
}

VLoader::RequestCluster* LoadCore::requests()
{
    return m_customProblem ? &m_customProblem->requests() : nullptr;
}

void LoadCore::logError(int32_t code, const ErrorArguments& arguments)
{
    m_errorFile.raise(code, arguments);
}

void LoadCore::copyOptions(const loadcalc::LoaderRecord& record)
{
    m_maxTrucks = record.MaxTrucks;
    m_useSequence = record.UseSequence;
    m_useOrientation = record.UseOrientation;
    m_stackRestriction = record.StackRestrictions;
    m_buildWalls = record.BuildWalls;
    m_buildAllLoads = record.BuildAllLoads;
    switch (record.LoadingPriority) {
    case 2: m_priorityKey = &WhatRequestType::weightKey; break;
    case 3: m_priorityKey = &WhatRequestType::densityKey; break;
    case 4: m_priorityKey = &WhatRequestType::rankKey; break;
    default: m_priorityKey = &WhatRequestType::volumeKey; break;
    }
    m_internalOverhang = record.InternalOverhang;
    m_startingHeight = record.StartingHeight;
    m_centerLoad = record.CenterLoad;
}

void LoadCore::addVehicleType(const loadcalc::LoaderRecord& record)
{
    auto vehicle = std::make_unique<TrailerType>(record);
    const std::vector<InputFault> faults = vehicleFaults(record);
    for (const InputFault& fault : faults)
        logError(fault.code, fault.arguments);
    if (!faults.empty() || !vehicle->isLoadable()) {
        logError(231);
        throw RunAborted();
    }
    m_inventory.whereTypes().push_back(std::move(vehicle));
}

void LoadCore::addBoxTypes(const loadcalc::LoaderRecord& record)
{
    // A type without boxes asks for nothing: every pass over the requests would skip
    // it, so it gets neither a type nor a request, and a record whose one type stands at
    // a high index over empty slots costs no more than one with it at index 1. Nor is
    // it refused: the empty slots below a high index have no sizes.
    for (size_t i = 0; i < record.BoxTypes.size(); ++i) {
        const loadcalc::BoxTypeInput& input = record.BoxTypes[i];
        if (input.Qty == 0)
            continue;
        const auto number = static_cast<int32_t>(i + 1);
        auto type =
            std::make_unique<WhatRequestType>(input, number, input.TypeName, m_useOrientation, m_stackRestriction);
        if (const std::optional<InputFault> fault = boxTypeFault(input, number))
            logError(fault->code, fault->arguments);
        else
            m_soundTypes.push_back(type.get());
        m_inventory.whatTypes().push_back(std::move(type));
    }
}

// Each request goes after every member it does not go before, so the leaves end in the
// leaf order, ties in input order, whatever order they come in. Handed over in that
// order (where every key can be compared), each one is added at the end of its cluster
// instead of moving all the members after its place.
void LoadCore::addRequests()
{
    struct Keyed {
        double key;
        std::unique_ptr<WhatRequest> request;
    };
    std::vector<Keyed> requests;
    requests.reserve(m_soundTypes.size());
    bool comparable = true;
    for (WhatRequestType* type : m_soundTypes) {
        requests.push_back({0.0, std::make_unique<WhatRequest>(type, type->input().Qty)});
        comparable = m_leafSort->key(*requests.back().request, requests.back().key) && comparable;
    }
    if (comparable)
        std::stable_sort(requests.begin(), requests.end(), [](const Keyed& a, const Keyed& b) { return a.key > b.key; });
    for (Keyed& r : requests)
        m_customProblem->addRequest(std::move(r.request));
}

bool LoadCore::nextProblem(loadcalc::LoaderRecord& record)
{
    m_record = &record;
    copyOptions(record);
    addVehicleType(record);
    addBoxTypes(record);
    if (m_customProblem) {
        logError(228);
        out() << "Second call to LoadCore::nextProblem() is not legal." << '\n' << "Application aborted." << '\n';
        throw RunAborted();
    }
    m_leafSort = std::make_unique<LeafSort>(m_priorityKey);
    m_sequenceSort = std::make_unique<SequenceSort>(m_useSequence);
    m_leafManager = std::make_unique<VLoader::LeafLayerRequestManager>(*m_leafSort);
    m_groupManager = std::make_unique<VLoader::GroupLayerRequestManager>(*m_sequenceSort, *m_leafManager);
    m_customProblem = std::make_unique<Problem>(*m_groupManager, "WIZ Problem");
    if (record.BoxTypes.empty()) {
        logError(227);
        return false;
    }
    addRequests();
    setProblem(m_customProblem.get());
    return true;
}

} // namespace CustomCode
