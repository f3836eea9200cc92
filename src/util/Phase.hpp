#pragma once

// Where an interpolation is when it reports a value.
enum class Phase { Start = 0, Update = 1, End = 2 };
