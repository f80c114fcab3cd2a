// A header whose own source reaches back up to it through b.h.
#include "lib/c.h"
