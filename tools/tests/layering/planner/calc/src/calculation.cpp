// The calculation knows no main window.
#include "planner/mainwindow.h"
