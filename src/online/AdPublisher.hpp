#pragma once

// Ad publishers by number; nothing reads them.
enum class AdPublisher { NONE = 0, MOPUB = 1, ADMOB = 2, FACKBOOK = 3, ENGINE_ADS = 4 };
