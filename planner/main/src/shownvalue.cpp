/*
 * Lets a line edit show a rounded number without losing the exact one. ShowValue stores the value
 * and its text as properties of the field, and ShownValue reads them back.
 */
#include "planner/shownvalue.h"

#include "calc/formcontrols.h"

#include "common/qttext.h"
#include "common/val.h"

#include <QLineEdit>
#include <QVariant>

namespace planner {

namespace {

constexpr const char* kValue = "shownValue";
constexpr const char* kText = "shownText";

} // namespace

void ShowValue(QLineEdit& field, double value)
{
    const QString text = calc::Format4(value);
    field.setText(text);
    field.setProperty(kValue, value);
    field.setProperty(kText, text);
}

double ShownValue(const QLineEdit& field)
{
    // The exact value counts while the text is still the one written with it; once the text
    // differs, the text is parsed.
    if (field.property(kText).toString() == field.text() && field.property(kValue).isValid())
        return field.property(kValue).toDouble();
    return common::Val(common::StoredText(field.text()));
}

} // namespace planner
