#pragma once
// The loading-sequence stepper's queue: the steps a user chose for a report, in
// the order chosen. It outlives the stepper window, so a queue is offered again
// when the stepper opens next.

#include <cstdint>
#include <string>
#include <vector>

namespace results {

// One queued step: its number and the items drawn up to its stop.
struct cStep {
    int16_t Step = 0;
    int16_t StepCount = 0;
};

// Queued steps in queueing order, each step number at most once, keyed by the
// number as text.
class StepQueue {
public:
    // False when the step is queued already (the queue is unchanged).
    bool add(int16_t step, int16_t count);
    bool remove(const std::string& key);
    void clear() { m_steps.clear(); }
    bool empty() const { return m_steps.empty(); }
    std::size_t size() const { return m_steps.size(); }
    const std::vector<cStep>& steps() const { return m_steps; }

private:
    std::vector<cStep> m_steps;
};

// The stepper's queue, one for the program.
StepQueue& stepperQueue();

} // namespace results
