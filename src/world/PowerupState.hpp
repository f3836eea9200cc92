#pragma once

// Where a powerup is in its life. Only Inactive and Activated are ever set.
enum class PowerupState { Inactive = 0, Activated = 1, Consuming = 2, Consumed = 3 };
