#include "scenes/Theme.hpp"

const Theme& Theme::Newer() {
    static const Theme theme;
    return theme;
}

const Theme& Theme::Classic() {
    static const Theme theme = [] {
        Theme t;
        t.text = {0.97f, 0.97f, 1.0f, 1.0f};
        t.muted = {0.70f, 0.76f, 0.90f, 1.0f};
        t.heading = {1.0f, 0.80f, 0.24f, 1.0f};
        t.gold = {1.0f, 0.80f, 0.24f, 1.0f};
        t.ink = {0.14f, 0.09f, 0.02f, 1.0f};
        t.good = {0.30f, 0.74f, 0.36f, 1.0f};
        t.bad = {0.86f, 0.30f, 0.28f, 1.0f};
        t.primary = {0.30f, 0.74f, 0.36f, 1.0f};
        t.secondary = {0.22f, 0.52f, 0.88f, 1.0f};
        t.tertiary = {0.52f, 0.36f, 0.80f, 1.0f};
        t.danger = {0.86f, 0.30f, 0.28f, 1.0f};
        t.buttonHover = {0.92f, 0.95f, 1.0f, 1.0f};
        t.buttonPressed = {0.75f, 0.75f, 0.82f, 1.0f};
        t.buttonDisabled = {0.55f, 0.55f, 0.60f, 0.5f};
        t.panel = {0.10f, 0.17f, 0.33f, 0.97f};
        t.panelEdge = {0.98f, 0.80f, 0.22f, 1.0f};
        t.rows = {1.0f, 1.0f, 1.0f, 0.07f};
        t.panelSize = {500, 800};
        t.panelY = -40;
        return t;
    }();
    return theme;
}
