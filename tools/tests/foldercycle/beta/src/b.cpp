// Beta reaches back up to alpha.
#include "beta/b.h"
#include <alpha/a.h>
