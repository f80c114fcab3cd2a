// A log-in repeated: registers one user in a site's zqconnect.nul, TIMES over,
// as a launcher does at each log-in. Run by the register test two at a time.
//   common_connection_adder SYSTEMFOLDER ID TIMES

#include "common/pathtable.h"
#include "common/registers.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    common::PathTable& p = common::pathTable();
    p.SystemFolder = argv[1];
    p.UserId = argv[2];
    p.UserName = std::string("User ") + argv[2];
    p.PrivateFolder = "/home/" + p.UserId + "/";
    for (int i = std::atoi(argv[3]); i > 0; --i)
        common::AddConnection();
    return 0;
}
