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
    std::string reason;
    if (int status = gk::loadKernelFile(file, argv[1], &reason)) {
        std::fprintf(stderr, "gkdump: %s: not read, status %d%s%s\n", argv[1], status, reason.empty() ? "" : ": ",
                     reason.c_str());
        return 1;
    }
    std::string text = gk::dumpKernelFile(file);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
