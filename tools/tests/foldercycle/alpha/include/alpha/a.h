#pragma once
// Alpha uses beta.
#include <beta/b.h>
