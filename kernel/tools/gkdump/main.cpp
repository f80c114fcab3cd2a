// gkdump FILE: prints a kernel file as sorted, stable text (see core/dump.h).
// Exit 0 on success; 1 with the kernel's status on stderr when the file is refused.

#include "core/dump.h"
#include "core/kernelfile.h"
#include "core/model.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gkdump FILE\n");
        return 2;
    }
    gk::CKernelFile file;
    if (int status = gk::loadKernelFile(file, argv[1])) {
        std::fprintf(stderr, "gkdump: %s: not read, status %d\n", argv[1], status);
        return 1;
    }
    std::string text = gk::dumpKernelFile(file);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
