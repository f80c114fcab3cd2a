/*
 * Program entry: hands the arguments to shapes::Main and returns its result.
 */
#include "shapes/shapesmain.h"

int main(int argc, char** argv)
{
    return shapes::Main(argc, argv);
}
