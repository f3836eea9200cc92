/*
 * Holds the general helpers: clock text, stepped random values, waits and delayed calls, a network
 * probe, screenshot requests and small vector and rotation maths. No data is kept between calls,
 * so the results depend on the arguments and on engine services such as the active scene, the
 * running app and the clocks. The delayed calls by name become a routine on the given component,
 * and a refused request logs an error and returns the id 0. Two clocks are in use: real-time waits
 * and screenshot names read RealTime, while calls by name wait through engine::Wait.
 */
#include "util/kUtility.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "settings/Settings.hpp"
#include "engine/app/App.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/render/Screen.hpp"
#include "util/RealTime.hpp"
#include "util/kString.hpp"

// The integer division drops the milliseconds left after rounding: 59.9994 s becomes 59999 and
// gives 59, while 59.9996 s becomes 60000 and gives 60.
long long kUtility::ClockSeconds(float timeInSeconds) {
    // A negative or non-finite figure has no clock text: show it as nothing elapsed.
    double seconds = std::isfinite(timeInSeconds) && timeInSeconds > 0 ? static_cast<double>(timeInSeconds) : 0.0;
    // Rounded to the millisecond first, so 59.9996 s reads as a full minute.
    return std::llround(seconds * 1000.0) / 1000;
}

std::string kUtility::FromSecondsToHHMMSS(float timeInSeconds) {
    const long long whole = ClockSeconds(timeInSeconds);
    const long long hours = whole / 3600;
    // Minutes wrap at 60 because the hours are taken out separately: 3725 s is 62 whole minutes,
    // which leaves 2 beside 1 hour and 5 seconds.
    const long long minutes = (whole / 60) % 60;
    const long long secs = whole % 60;
    if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, secs);
    return fmt::format("{}:{:02}", minutes, secs);
}

float kUtility::RandomSteps(float min, float max, float step) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(step > 0)) {
        engine::Log::Error("'step' must be more than zero");
        return 0;
    }
    auto toInt = [](double v) {
        if (!std::isfinite(v)) return 0;
        // The bounds and step stand for decimals that a float holds only nearly: 1.5f / 0.15f is
        // 9.9999996, which is meant as 10. A quotient within float precision of a whole number is it.
        const double whole = std::round(v);
        // The tolerance grows with the size of the quotient but never falls below 1e-6. 9.9999996
        // becomes 10, while 9.5 is too far from a whole number and is cut to 9.
        v = std::abs(v - whole) <= 1e-6 * std::max(1.0, std::abs(whole)) ? whole : std::trunc(v);
        // Clamped before the cast, because converting a double outside the range of int is
        // undefined behaviour.
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    };
    const int a = toInt(static_cast<double>(min) / step);
    const int b = toInt(static_cast<double>(max) / step);
    // The draw is made on step counts, with the upper one excluded: 0 to 1.5 in steps of 0.15
    // gives a = 0 and b = 10, so k is at most 9 and the result at most about 1.35.
    const int k = engine::Random::Range(a, b);
    return static_cast<float>(k * static_cast<double>(step));
}

engine::Routine kUtility::WaitForRealSeconds(float time) {
    // The end is fixed once, so uneven frame lengths do not add up to a drift; the wait finishes
    // on the first frame that finds the end reached.
    const double end = RealTime::time() + time;
    while (!engine::TimeReached(RealTime::time(), end)) co_await engine::NextFrame();
}

namespace {

// The name is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first wait.
engine::Routine CallByName(engine::Component* target, std::string operation, float time, float repeatTime,
                           bool repeat) {
    // The routine belongs to `target`, so it ends before the pointer could dangle.
    co_await engine::Wait(time);
    while (true) {
        // A failed call ends a repeating routine for good instead of trying again. Otherwise a
        // time of 2 and a repeatTime of 5 give calls at about 2, 7 and 12 seconds.
        if (!engine::MethodRegistry::Invoke(*target, operation)) co_return;
        if (!repeat) co_return;
        co_await engine::Wait(repeatTime);
    }
}

}  // namespace

engine::RoutineId kUtility::Invoke(engine::Component* behaviour, std::string operation, float time) {
    if (!behaviour) {
        engine::Log::Error("kUtility.Invoke: no component to run on");
        return 0;
    }
    // The repeat time of 0 is never waited on, since a single call returns before reaching that
    // wait.
    return behaviour->StartRoutine(CallByName(behaviour, std::move(operation), time, 0, false));
}

engine::RoutineId kUtility::InvokeRepeating(engine::Component* behaviour, std::string operation, float time,
                                            float repeatTime) {
    if (!behaviour) {
        engine::Log::Error("kUtility.InvokeRepeating: no component to run on");
        return 0;
    }
    // Checked before anything starts, so a zero, negative or NaN interval means that not even the
    // first call is made.
    if (!(repeatTime > 0)) {
        engine::Log::Error("kUtility.InvokeRepeating: 'repeatTime' must be more than zero");
        return 0;
    }
    return behaviour->StartRoutine(CallByName(behaviour, std::move(operation), time, repeatTime, true));
}

engine::Routine kUtility::CheckInternetConnection(std::function<void(bool)> OnNetStatus) {
    const std::string url = Settings::I().GetString("net.probe_url");
    if (url.empty()) {
        // No probe is set up: nothing is sent, and "offline" would be a guess, so no answer is given.
        engine::Log::Info("CheckInternetConnection: no \"net.probe_url\" is set, so nothing is probed");
        co_await engine::NextFrame();
        co_return;
    }
    // The request handle stays in this routine's frame during the wait, which keeps the raw
    // pointer polled by the condition valid.
    auto request = engine::HttpClient::Instance().Get(url);
    co_await engine::WaitUntil([r = request.get()] { return r->Done(); });
    if (OnNetStatus) OnNetStatus(request->Ok());
}

std::filesystem::path kUtility::ScreenshotFolder() {
    return engine::PreferenceStore::DefaultPath().parent_path() / "screenshots";
}

std::string kUtility::ScreenshotFileName() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    std::string sceneName = scene ? scene->name() : std::string();
    // The scene's name becomes part of a file name: nothing in it may leave the folder.
    for (char& c : sceneName)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    // At most four decimals remain: 12.34567 becomes 12.3457, while 12.5 is printed without
    // padding.
    const double t = std::round(RealTime::time() * 10000.0) / 10000.0;
    return fmt::format("Lvl{}({})-{}x{}-{}-{}.png", scene ? scene->buildIndex() : -1, sceneName,
                       engine::Screen::width, engine::Screen::height, t, kString::RandomString(5));
}

std::filesystem::path kUtility::TakeScreenshot() {
    engine::App* app = engine::App::Current();
    if (!app) {
        engine::Log::Error("TakeScreenshot: no app is running");
        return {};
    }
    const auto folder = ScreenshotFolder();
    std::error_code ec;
    // The error_code form reports a failure through ec instead of throwing, and a folder that
    // already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::Log::Errorf("TakeScreenshot: cannot create {}: {}", folder.string(), ec.message());
        return {};
    }
    auto path = folder / ScreenshotFileName();
    // The picture is only requested here, so a caller must not expect the file to exist when the
    // path comes back.
    app->RequestScreenshot(path);
    engine::Log::Infof("screenshot requested: {}", path.string());
    return path;
}

engine::GameObject* kUtility::FindClosestGOwithTag(std::string_view tag, glm::vec3 point) {
    engine::GameObject* best = nullptr;
    float bestDist = std::numeric_limits<float>::infinity();
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
        const glm::vec3 d = go->transform()->position() - point;
        const float dist = glm::dot(d, d);
        // Starting from infinity lets the first object at a finite distance win; with no tagged
        // object the result stays null.
        if (dist < bestDist) {
            bestDist = dist;
            best = go;
        }
    }
    return best;
}

glm::quat kUtility::LookAtYAxis(const glm::quat& rotation, glm::vec3 lookPos, glm::vec3 targetPos) {
    const glm::vec3 d = targetPos - lookPos;
    // A target straight above or below has no heading, so the rotation is returned unchanged.
    if (d.x == 0.0f && d.z == 0.0f) return rotation;
    glm::vec3 euler = glm::eulerAngles(rotation);
    // The angle runs from +z towards +x: a target along +z gives 0 and one along +x gives 90
    // degrees, in radians.
    euler.y = std::atan2(d.x, d.z);
    return glm::quat(euler);
}

void kUtility::LookAtYAxis(engine::Transform* transform, glm::vec3 targetPos) {
    if (!transform) return;
    transform->SetRotation(LookAtYAxis(transform->rotation(), transform->position(), targetPos));
}

glm::vec3 kUtility::MoveTowardsDirection(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
    const glm::vec3 d = target - current;
    const float dist = glm::length(d);
    // The zero test matters by itself when maxDistanceDelta is negative, as the second test would
    // then let a division by zero through.
    if (dist == 0.0f || dist <= maxDistanceDelta) return glm::vec3(0.0f);
    return d / dist;
}

glm::quat kUtility::GetDeltaRotation(const glm::quat& current, const glm::quat& last) {
    // The delta applies on the right: last * delta gives current again.
    return glm::inverse(last) * current;
}

void kUtility::LogLocation(bool method, bool file, engine::compat::source_location where) {
    std::string line;
    if (method) line += fmt::format("METHOD: {}", where.function_name());
    if (file) line += fmt::format("\nFILE: {} LINE: {}", where.file_name(), where.line());
    if (!line.empty()) engine::Log::Info(line);
}
