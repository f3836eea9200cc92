/*
 * Holds a width and height together with the left and right edges worked out from them, so a width
 * of 800 gives edges at -400 and 400.
 */
#pragma once

// The extent of a canvas, centred on its middle.
class CanvasData {
public:
    CanvasData() = default;
    CanvasData(float width, float height)
        : width(width), height(height), startPositon(-width / 2), endPosition(width / 2) {}

    float Width() const { return width; }
    float Height() const { return height; }
    float StartPos() const { return startPositon; }
    float EndPos() const { return endPosition; }

private:
    float width = 0;
    float height = 0;
    float startPositon = 0;
    float endPosition = 0;
};
