#pragma once
// A banded report: sections filled by the report's own hooks, run into a
// Document of pages. The engine raises the hooks synchronously during run():
// reportStart, dataInitialize, then fetchData once per detail row until it
// reports the end of the data, then reportEnd. A child report in a sub-report
// frame runs the same way, in full, when the frame's section is laid out, and
// reads what it needs from its parent by name.

#include "platform/reportdocument.h"
#include "platform/reportsection.h"

#include <QMargins>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace platform::report {

class ReportLayout;

class Report {
public:
    explicit Report(QString name);
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return m_name; }

    // The section of that kind, made empty (height 0) on first use.
    Section& section(Section::Kind kind);
    Section* findSection(Section::Kind kind) const;
    // A control of any section by name.
    Control* findControl(const QString& name) const;
    template <class T> T* findControlAs(const QString& name) const { return dynamic_cast<T*>(findControl(name)); }

    // Named data fields; text boxes bound to a field show its value, and keep
    // their own text while the report has no field of that name.
    void clearFields() { m_fields.clear(); }
    void addField(const QString& name) { m_fields[name]; }
    void setField(const QString& name, const QString& value) { m_fields[name] = value; }
    QString field(const QString& name) const;
    bool hasField(const QString& name) const { return m_fields.count(name) > 0; }

    // Values that child reports read by name; a name never set reads 0.
    virtual QVariant value(const QString& name) const;
    void setValue(const QString& name, const QVariant& v) { m_values[name] = v; }
    // The parent's value of that name, 0 when there is no parent or it does not set it.
    QVariant parentValue(const QString& name) const;
    Report* parent() const { return m_parent; }

    // Page set-up of a report run on its own: paper and margins in twips.
    QSize pageSize { kLetterWidth, kLetterHeight };
    QMargins margins { 720, 720, 720, 720 };

    // Lays the report out from scratch; a closed report gives no pages.
    Document run();

protected:
    virtual void reportStart() {}
    virtual void dataInitialize() {}
    // Sets endOfData when there is no further row. The default gives one row,
    // so a report without data prints its detail once.
    virtual void fetchData(bool& endOfData);
    virtual void reportEnd() {}
    // Ends the run without output (from reportStart or dataInitialize).
    void closeReport() { m_closed = true; }

private:
    friend class ReportLayout;
    QString m_name;
    std::vector<std::unique_ptr<Section>> m_sections;
    std::map<QString, QString> m_fields;
    std::map<QString, QVariant> m_values;
    Report* m_parent = nullptr;
    bool m_closed = false;
    int m_defaultRows = 0;
};

} // namespace platform::report
