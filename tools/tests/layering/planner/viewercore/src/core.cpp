// The core knows no calculation window.
#include <calc/frmwindow.h>
