/*
 * Measures the canvas to fill the side table and shows each toast as a fresh copy of a template.
 * ShowToast only creates the copy and hands it the text; the copy's Toast component does the rest.
 */
#include "notify/UINotificationManager.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "notify/Toast.hpp"

void UINotificationManager::ComputeSides() {
    engine::Canvas* canvas = m_Canvas.Get();
    if (!canvas) {
        if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) canvas = rt->canvas();
    }
    // Without a canvas the extent stays zero, so Top and Bottom both fall on the centre.
    float w = 0, h = 0;
    if (canvas) {
        if (engine::RectTransform* rt = canvas->rectTransform()) {
            engine::Rect r = rt->rect();
            w = r.width;
            h = r.height;
        }
    }
    m_CanvasData = CanvasData(w, h);
    UICameraSides[static_cast<int>(ScreenSide2::Left)] = {m_CanvasData.StartPos(), 0.0f, 0.0f};
    // Sides are measured from the centre: a height of 1080 puts Top at y 540 and Bottom at -540.
    UICameraSides[static_cast<int>(ScreenSide2::Top)] = {0.0f, h / 2, 0.0f};
    UICameraSides[static_cast<int>(ScreenSide2::Right)] = {m_CanvasData.EndPos(), 0.0f, 0.0f};
    UICameraSides[static_cast<int>(ScreenSide2::Bottom)] = {0.0f, -h / 2, 0.0f};
}

void UINotificationManager::ShowToast(const std::string& msg) {
    EnsureStarted();
    if (!m_ToastGo.valid()) {
        engine::Log::Warningf("No toast template: \"{}\" is not shown", msg);
        return;
    }
    // The copy keeps the template's own place in the presenter's rectangle (a band near the bottom).
    engine::GameObject* copy = engine::Instantiate(m_ToastGo, transform());
    if (!copy) return;
    // Played only once the copy exists, so a missing template or a failed copy makes no sound.
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_Toast, 1.0f, 1.0f);
    if (Toast* toast = copy->GetComponent<Toast>())
        toast->ShowToastMsg(msg);
    else
        engine::Log::Warningf("Toast template '{}' has no Toast component", m_ToastGo.name());
}
