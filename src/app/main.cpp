#include <cstdio>
#include <exception>

#include "app/Program.hpp"

int main(int argc, char** argv) {
    // Whatever escapes ends the program with a message and an exit code, never an abort.
    try {
        return Program::Main(argc - 1, argv + 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vornel: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "vornel: stopped by an unknown error\n");
    }
    return 1;
}
