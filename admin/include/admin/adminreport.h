#pragma once
// The site administrator's printed record of the site: a head, the sixteen data
// folders of the path table and every user of the users file with id, name and
// private folder, in a fixed-pitch font, straight to the printer chosen in the
// print dialog. The first page carries the head, the folders and four users;
// every further page nine.

class QWidget;

namespace admin {

// Cancel in the print dialog prints nothing.
void PrintAdminReport(QWidget* owner);

} // namespace admin
