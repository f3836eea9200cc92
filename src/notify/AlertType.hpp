#pragma once

// Whether a user alert shows only the first time its exact text is shown (remembered across runs).
enum class AlertType { Once = 0, Repeat = 1 };
// The same for the canvas presenter.
enum class AlertType2 { Once = 0, Repeat = 1 };
