/* Shows that the kernel's header is plain C: a file, a load, a box and a
 * property, through the flat API only. */
#include "scenecore/gk.h"

#include <string.h>

int gkCApiSmoke(void)
{
    char name[16];
    GkHandle file = GkNewFile();
    GkHandle load = GkFileNewLoad(file);
    GkHandle box = GkLoadNewBoxOuter(load);
    if (file <= 0 || load <= 0 || box <= 0)
        return 1;
    if (GkSetString(box, 0, "box") != GK_OK)
        return 2;
    if (GkGetString(box, 0, name, (int32_t)sizeof name) != 3 || strcmp(name, "box") != 0)
        return 3;
    if (GkLoadFindOuterByName(load, "box") != box)
        return 4;
    return GkDeleteFile(file) == GK_OK ? 0 : 5;
}
