#pragma once

// Ad publishers of the older configuration; nothing reads them.
enum class Publisher { FACEBOOK = 0, ADMOB = 1, ENGINE_ADS = 2 };
