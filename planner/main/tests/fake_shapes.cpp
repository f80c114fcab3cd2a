// Stands in for the shape wizard in the tests: writes the arguments it was given,
// one a line, to the file FAKE_SHAPES_OUT names, and runs for a moment.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

int main(int argc, char** argv)
{
    if (const char* out = std::getenv("FAKE_SHAPES_OUT")) {
        std::ofstream file(out);
        for (int i = 1; i < argc; ++i)
            file << argv[i] << '\n';
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return 0;
}
