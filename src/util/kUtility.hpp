#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Compat.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/TypeName.hpp"

// General helpers of the game. Waits and delayed calls run as routines on the component given to
// them and end with it.
class kUtility {
public:
    // Clock text with two-digit minutes and seconds after the first figure: 5 s "0:05", 65 s "1:05",
    // 3725 s "1:02:05". Hours are shown only when there are any; whole days count as 24 hours each.
    static std::string FromSecondsToHHMMSS(float timeInSeconds);
    // The whole seconds that clock text shows.
    static long long ClockSeconds(float timeInSeconds);

    // A random multiple of `step` from min/step up to, not including, max/step (each truncated);
    // 0 with an error when step <= 0.
    static float RandomSteps(float min, float max, float step);

    // Ends once `time` seconds of unscaled time have passed since it began.
    static engine::Routine WaitForRealSeconds(float time);

    // After `delay` seconds (unscaled when useRealTime) calls action(options), on `behaviour`.
    template <class T>
    static engine::RoutineId Invoke(engine::Component* behaviour, std::function<void(T)> action, T options,
                                    float delay, bool useRealTime) {
        if (!behaviour || !action) {
            engine::Log::Error("kUtility.Invoke: no component to run on or no action");
            return 0;
        }
        // No real time to wait: the call happens now, as the routine's first step would make it.
        if (useRealTime && !(delay > 0)) {
            action(std::move(options));
            return 0;
        }
        return behaviour->StartRoutine(DelayedCall<T>(std::move(action), std::move(options), delay, useRealTime));
    }

    // The named argument-less operation of the component (registered with engine::MethodRegistry),
    // after `time` seconds of game time; the repeating form then again every `repeatTime` seconds.
    static engine::RoutineId Invoke(engine::Component* behaviour, std::string operation, float time);
    static engine::RoutineId InvokeRepeating(engine::Component* behaviour, std::string operation, float time,
                                             float repeatTime);

    // Every bit set in `other` is also set in `e` (true for other = 0).
    template <class E>
    static bool HasBitFlag(E e, E other) {
        static_assert(std::is_enum_v<E>);
        const auto a = static_cast<uint64_t>(static_cast<std::underlying_type_t<E>>(e));
        const auto b = static_cast<uint64_t>(static_cast<std::underlying_type_t<E>>(other));
        return (a & b) == b;
    }

    // True when `t` holds nothing (null pointer, empty Ref, empty optional or function).
    template <class T>
    static bool IsNull(const T& t, bool enableLog,
                       engine::compat::source_location where = engine::compat::source_location::current()) {
        const bool isNull = !static_cast<bool>(t);
        if (isNull && enableLog)
            engine::Log::Warningf("WARNING:- The instance of type {} is null!\nFILE: {} LINE: {}", KindName<T>(),
                                  where.file_name(), where.line());
        return isNull;
    }

    // The T on `go`; when it has none, either adds one (with a warning) or returns null (with a warning).
    template <class T>
    static T* TryGetComponent(engine::GameObject* go, bool addIfNotFound) {
        const std::string kind = engine::ShortTypeName(typeid(T));
        if (!go) {
            engine::Log::Warningf("{} not found.", kind);
            return nullptr;
        }
        if (T* c = go->GetComponent<T>()) return c;
        if (addIfNotFound) {
            engine::Log::Warningf("{} not found, Adding new one.", kind);
            return go->AddComponent<T>();
        }
        engine::Log::Warningf("{} not found.", kind);
        return nullptr;
    }

    // GET of the probe address (setting "net.probe_url"); OnNetStatus(true) when it answered
    // without error, else OnNetStatus(false). Without an address nothing is sent and OnNetStatus is
    // not called.
    static engine::Routine CheckInternetConnection(std::function<void(bool)> OnNetStatus);

    // Asks the app for a PNG of the next frame under a generated name in the screenshot folder;
    // returns the path, or an empty path when no app runs.
    static std::filesystem::path TakeScreenshot();
    // "Lvl<index>(<scene>)-<w>x<h>-<unscaled time, 4 decimals>-<5 capitals>.png"
    static std::string ScreenshotFileName();
    // The data folder's "screenshots" beside the preference store.
    static std::filesystem::path ScreenshotFolder();

    // Until the list is empty: calls OnPopElement with a random element, waits `delay` seconds of
    // game time, then removes that element. The list is shared so it outlives the caller's frame.
    template <class T>
    static engine::Routine PopListElementRandomly(std::shared_ptr<std::vector<T>> ElementList,
                                                  std::function<void(const T&)> OnPopElement, float delay) {
        // Nothing to pop: end on the next frame rather than inside the call that starts it.
        if (!ElementList || ElementList->empty()) {
            co_await engine::NextFrame();
            co_return;
        }
        while (!ElementList->empty()) {
            const int index = engine::Random::Range(0, static_cast<int>(ElementList->size()));
            if (OnPopElement) OnPopElement((*ElementList)[static_cast<size_t>(index)]);
            co_await engine::Wait(delay);
            if (static_cast<size_t>(index) < ElementList->size())
                ElementList->erase(ElementList->begin() + index);
        }
    }

    // The active object with the tag nearest to the point (squared distance, first found on ties).
    static engine::GameObject* FindClosestGOwithTag(std::string_view tag, glm::vec3 point);
    // The rotation facing from lookPos to targetPos about the vertical axis, keeping the x and z
    // angles of `rotation`.
    static glm::quat LookAtYAxis(const glm::quat& rotation, glm::vec3 lookPos, glm::vec3 targetPos);
    static void LookAtYAxis(engine::Transform* transform, glm::vec3 targetPos);
    // Unit direction from current to target; zero when the distance is 0 or not more than maxDistanceDelta.
    static glm::vec3 MoveTowardsDirection(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);
    // inverse(last) * current
    static glm::quat GetDeltaRotation(const glm::quat& current, const glm::quat& last);
    // Logs "METHOD: <caller>" and/or "\nFILE: <file> LINE: <line>" of the caller.
    static void LogLocation(bool method, bool file,
                            engine::compat::source_location where = engine::compat::source_location::current());

private:
    template <class T>
    static std::string KindName() {
        if constexpr (std::is_pointer_v<T>) return engine::ShortTypeName(typeid(std::remove_pointer_t<T>));
        else return engine::ShortTypeName(typeid(T));
    }

    template <class T>
    static engine::Routine DelayedCall(std::function<void(T)> action, T options, float delay, bool useRealTime) {
        if (useRealTime) co_await WaitForRealSeconds(delay);
        else co_await engine::Wait(delay);
        action(std::move(options));
    }
};
