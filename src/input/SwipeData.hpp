#pragma once

// What a finished touch was. The manager gives only None, SwipeUp and TapOnce.
enum class TouchType { None = 0, SwipeUp = 1, SwipeDown = 2, TapOnce = 3, TapTwice = 4 };

// The measurements of one finished quick touch.
class SwipeData {
public:
    SwipeData(float time, float dist, float dx, float dy, TouchType type)
        : swipeTime_(time), swipeDist_(dist), xDisplacement_(dx), yDisplacement_(dy), touchType(type) {}

    float swipeTime() const { return swipeTime_; }          // game seconds from down to up
    float swipeDist() const { return swipeDist_; }          // pixels, straight from down to up
    float xDisplacement() const { return xDisplacement_; }  // up x minus down x
    float yDisplacement() const { return yDisplacement_; }  // up y minus down y

private:
    float swipeTime_, swipeDist_, xDisplacement_, yDisplacement_;

public:
    TouchType touchType;
};
