#pragma once
#include "util/RealTime.hpp"

// The same unscaled clocks under the helper-library name.
class kRealTime {
public:
    static double time() { return RealTime::time(); }
    static double deltaTime() { return RealTime::deltaTime(); }
};
