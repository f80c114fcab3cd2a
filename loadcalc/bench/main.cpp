/*
 * Passes the arguments and standard streams to runBenchCommand, whose result becomes the exit
 * code.
 */
#include "benchcommand.h"

#include <iostream>

int main(int argc, char** argv)
{
    return loadbench::runBenchCommand(argc, argv, std::cout, std::cerr);
}
