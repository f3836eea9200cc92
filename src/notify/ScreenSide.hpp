#pragma once

// An edge of the interface's view; indexes the presenters' side tables.
enum class ScreenSide { Left = 0, Top = 1, Right = 2, Bottom = 3 };
// The same for the canvas presenter.
enum class ScreenSide2 { Left = 0, Top = 1, Right = 2, Bottom = 3 };
