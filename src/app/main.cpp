#include "engine/core/Log.hpp"

int main() {
    engine::Log::Info("vornel: starting");
    return 0;
}
