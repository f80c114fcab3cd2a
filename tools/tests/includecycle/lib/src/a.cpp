#include "lib/a.h"
#include "b.h"
