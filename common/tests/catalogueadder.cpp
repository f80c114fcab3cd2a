// Catalogues added to one list, TIMES over, as publishers and main programs of
// several users do. Run by the catalogue-list test two at a time.
//   common_catalogue_adder LISTFILE NAME TIMES

#include "common/cataloguelist.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    for (int i = std::atoi(argv[3]); i > 0; --i)
        if (!common::AddCatalogueToList(2, argv[1], std::string(argv[2]) + std::to_string(i), ""))
            return 1;
    return 0;
}
