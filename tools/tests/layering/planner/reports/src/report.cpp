// The report code may use the window-free core, never the results window.
#include "results/viewerstate.h"
#include "results/frmmvg.h"
