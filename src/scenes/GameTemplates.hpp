#pragma once
#include "engine/core/Template.hpp"

// Templates of the game scene that are not bodies of the play field.

// "Point": an empty marker where letters and powerups drop from.
engine::Template MakePointTemplate();
// "AchieveMsg": the achievement notice, a gold-edged one-line card, tag "achieveMsg", with AchievementMsg.
// Instantiate it under a widget of a canvas.
engine::Template MakeAchieveMsgTemplate();
