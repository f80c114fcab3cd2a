#pragma once
// The loader's registration in the process's component table. The table is
// the host's own (in the platform library the host links; the loader's library
// keeps none), so registration is compiled into the host.

#include "loadcalc/cloader.h"
#include "loadcalc/loaderids.h"

#include "platform/component.h"

namespace loadcalc {

// Puts CLoader into the component table under CLSID_CLoader; calling it again
// is harmless.
inline void registerLoaderComponent()
{
    platform::component::registerClass(CLSID_CLoader, &createLoaderObject);
}

// A host that includes this header finds the class registered at start, as
// installing the module would.
inline const bool loaderRegisteredAtStart = (registerLoaderComponent(), true);

} // namespace loadcalc
