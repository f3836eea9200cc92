#include "app/Program.hpp"

int main(int argc, char** argv) { return Program::Main(argc - 1, argv + 1); }
