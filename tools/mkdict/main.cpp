// mkdict <phrase list> <dictionary>: compiles the list into the dictionary file.
#include "dictionarycompiler.h"

#include "platform/files.h"

#include <iostream>

// Exit code 2 stands for a wrong call; 1 stands for a failure to read, compile or write.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: mkdict <phrase list .txt> <dictionary .lan>\n";
        return 2;
    }
    std::optional<std::string> source = platform::files::readText(argv[1]);
    if (!source) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    mkdict::CompileResult result = mkdict::compileDictionary(*source);
    // All errors are printed before the exit, so one run shows each of them; a dictionary from an
    // earlier run is then left as it was.
    for (const std::string& error : result.errors)
        std::cerr << argv[1] << ": " << error << '\n';
    if (!result.errors.empty())
        return 1;
    std::string error;
    if (!platform::files::writeAtomic(argv[2], result.bytes, &error)) {
        std::cerr << "mkdict: " << error << '\n';
        return 1;
    }
    return 0;
}
