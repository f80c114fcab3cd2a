/*
 * Holds a report's sections, fields and values, and starts the run that turns them into a
 * document. Lookups by name or kind give null, an empty string or zero when nothing matches. A run
 * has two stages: the whole report is first laid out as one flow, then cut into pages.
 */
#include "platform/report.h"

#include "reportlayout.h"

#include <utility>

namespace platform::report {

Report::Report(QString name)
    : m_name(std::move(name))
{
}

Report::~Report() = default;

Section& Report::section(Section::Kind kind)
{
    if (Section* existing = findSection(kind))
        return *existing;
    // The kind is used as an index, so the names must stay in the order of Section::Kind.
    static const char* const kNames[] = { "ReportHeader", "PageHeader", "GroupHeader", "Detail", "GroupFooter",
        "PageFooter", "ReportFooter" };
    m_sections.push_back(std::make_unique<Section>(kind, kNames[static_cast<int>(kind)], 0));
    return *m_sections.back();
}

Section* Report::findSection(Section::Kind kind) const
{
    for (const auto& section : m_sections)
        if (section->kind() == kind)
            return section.get();
    return nullptr;
}

Control* Report::findControl(const QString& name) const
{
    for (const auto& section : m_sections)
        if (Control* control = section->find(name))
            return control;
    return nullptr;
}

QString Report::field(const QString& name) const
{
    const auto it = m_fields.find(name);
    return it == m_fields.end() ? QString() : it->second;
}

QVariant Report::value(const QString& name) const
{
    const auto it = m_values.find(name);
    return it == m_values.end() ? QVariant(0) : it->second;
}

QVariant Report::parentValue(const QString& name) const { return m_parent ? m_parent->value(name) : QVariant(0); }

// A report that does not override this prints one row: the first call finds 0 and reports data,
// the second finds 1 and ends. runFlow resets the counter for each run.
void Report::fetchData(bool& endOfData) { endOfData = m_defaultRows++ > 0; }

Document Report::run()
{
    const Flow flow = ReportLayout::runFlow(*this, nullptr);
    return ReportLayout::paginate(*this, flow);
}

} // namespace platform::report
