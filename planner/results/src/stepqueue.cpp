/*
 * Keeps the steps chosen for a report in the order they were added, each step number at most once;
 * stepperQueue hands every caller the same queue.
 */
#include "results/stepqueue.h"

#include <algorithm>

#include <platform/text.h>

namespace results {

bool StepQueue::add(int16_t step, int16_t count)
{
    if (std::any_of(m_steps.begin(), m_steps.end(), [&](const cStep& s) { return s.Step == step; }))
        return false;
    m_steps.push_back({step, count});
    return true;
}

// Compares as text: " 3 " removes step 3, "03" finds nothing.
bool StepQueue::remove(const std::string& key)
{
    const auto it = std::find_if(m_steps.begin(), m_steps.end(),
                                 [&](const cStep& s) { return std::to_string(s.Step) == platform::text::trim(key); });
    if (it == m_steps.end())
        return false;
    m_steps.erase(it);
    return true;
}

StepQueue& stepperQueue()
{
    static StepQueue queue;
    return queue;
}

} // namespace results
