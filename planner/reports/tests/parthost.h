#pragma once
// A parent for one report part: it runs the part in its frame, answers the
// values a test sets, holds the total boxes a listing writes into, and keeps
// the part afterwards so that the test can look at it.

#include <platform/report.h>

#include <memory>

namespace reports_tests {

class PartHost : public platform::report::Report {
public:
    explicit PartHost(std::unique_ptr<platform::report::Report> part)
        : Report("host")
    {
        using platform::report::TextBox;
        platform::report::Section& detail = section(platform::report::Section::Kind::Detail);
        detail.add<platform::report::SubReport>("frame", QRect(0, 0, 10080, 300)).setReport(std::move(part));
        for (const char* name : { "txtPrdTotal", "txtItmTotal", "txtOrderTotal", "txtTPrdRatio" })
            detail.add<TextBox>(name, QRect(0, 0, 10, 10)).setVisible(false);
    }
    template <class T> T& part() const
    {
        return *dynamic_cast<T*>(findControlAs<platform::report::SubReport>("frame")->report());
    }
    QString total(const char* name) const { return findControlAs<platform::report::TextBox>(name)->text; }
    QString text(const char* name) const
    {
        return part<Report>().findControlAs<platform::report::TextControl>(name)->text;
    }
};

} // namespace reports_tests
