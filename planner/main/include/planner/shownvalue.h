#pragma once
// A numeric field of the vehicle tab shows its value with four decimals but keeps
// the value itself: read back while it still shows that text it gives the value,
// not its rounding, so the units changed there and back leave the vehicle as it
// was (12032 mm shown as 473.7008 inches came back as 12032.0003 mm).

class QLineEdit;

namespace planner {

// The field shows value formatted "0.0000" and keeps it.
void ShowValue(QLineEdit& field, double value);
// The kept value while the field shows its text; otherwise the text's number.
double ShownValue(const QLineEdit& field);

} // namespace planner
