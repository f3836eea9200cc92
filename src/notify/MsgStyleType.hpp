#pragma once

// Normal lines are white, Error lines (refusals) yellow.
enum class MsgStyleType { Normal = 0, Error = 1 };
// The same for the canvas presenter.
enum class MsgStyleType2 { Normal = 0, Error = 1 };
