// loadedit32: edits one computed load, handed over in the interchange file named
// on its command line.
#include <loadedit/startup.h>

int main(int argc, char** argv)
{
    return loadedit::RunLoadEditor(argc, argv);
}
