/*
 * Sets a screen's bit in the shared D::GameUIActiveScreen when the object is enabled and clears it
 * when disabled, leaving the other bits alone.
 */
#include "menus/SetUIActiveScreen.hpp"

namespace {
// Compares whole values, so None or a combination of screens changes nothing.
bool Tracked(UIActiveScreen s) { return s == UIActiveScreen::InGameScreen || s == UIActiveScreen::AlertScreen; }
}  // namespace

void SetUIActiveScreen::OnEnable() {
    if (Tracked(curUIActiveScreen)) D::GameUIActiveScreen = D::GameUIActiveScreen | curUIActiveScreen;
}

void SetUIActiveScreen::OnDisable() {
    if (Tracked(curUIActiveScreen)) D::GameUIActiveScreen = D::GameUIActiveScreen & ~curUIActiveScreen;
}
