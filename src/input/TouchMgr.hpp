#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "input/SingleTouch.hpp"
#include "input/SwipeData.hpp"

// Turns the first finger on a touch screen, or else the primary mouse button, into one shared touch
// record and static events: began, moved, stationary, ended, a tap and a swipe. The state is static, so
// every component sees the same touch; handlers get the shared record and copy what they keep. Nothing
// is measured while the game is paused or while the pointer is over a widget.
class TouchMgr : public engine::Component {
public:
    static inline engine::Event<SingleTouch&> OnTouchBegan;
    static inline engine::Event<SingleTouch&> OnTouchEnded;
    static inline engine::Event<SingleTouch&> OnTouchStationary;
    static inline engine::Event<SingleTouch&> OnTouchMoved;
    static inline engine::Event<SingleTouch&> OnTouchTapOnce;
    static inline engine::Event<SwipeData> OnTouchSwipe;

    static bool IsTouched() { return isTouched; }
    static SingleTouch& GetSingleTouch();
    // The screen's dots per inch; 160 when the platform reports none.
    static float GetScreenDPI();

    float minSwipeDist = 14;            // pixels
    float maxSwipeTime = 1.5f;          // game seconds
    float comfortZoneVerticalSwipe = 200;  // pixels of sideways drift an upward swipe may have
    TouchType curTouchType = TouchType::None;

    void OnEnable() override;
    void OnGUI() override;

private:
    void ProcessDeviceTouch();
    void ProcessMouse();
    void UpdateCommonProperties();
    void DetectSwipe();

    static inline bool isTouched = false;
    static inline std::unique_ptr<SingleTouch> mySingleTouch;

    glm::vec2 lastMousePosition{0.0f};
    SingleTouchPhase singleTouchPase_Old = SingleTouchPhase::Canceled;
    double startTime = 0;
    glm::vec2 startPos{0.0f};
    bool enabledOnce_ = false;
};
