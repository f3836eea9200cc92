/*
 * Turns stored JSON text into typed record fields and reports trouble through a false or empty
 * result plus an optional reason. ParseObject yields the object, and the three readers then look
 * up one member by name. A reader writes its output after its checks have passed, so both a
 * missing and a refused member leave the caller's value as it was. Passing null for why drops the
 * reason but changes no result.
 */
#include "persistence/RecordJson.hpp"

#include <cmath>
#include <limits>

namespace {
bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}
}  // namespace

bool RecordJson::ReadInt(const engine::ordered_json& obj, const char* name, int32_t& out, std::string* why,
                         bool nonNegative) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        // An unsigned value beyond the int64 range has already wrapped in v, so it is tested in
        // its own type first: 18446744073709551615 would otherwise arrive as -1 and pass the range
        // check.
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(hi))
            return Fail(why, std::string("\"") + name + "\" is out of range");
        if (v < lo || v > hi || (nonNegative && v < 0)) return Fail(why, std::string("\"") + name + "\" is out of range");
        out = static_cast<int32_t>(v);
        return true;
    }
    if (it->is_number_float()) {
        const double d = it->get<double>();
        if (nonNegative && d < 0) return Fail(why, std::string("\"") + name + "\" is out of range");
        // Whole numbers written as floats are accepted: 1e3 gives 1000, while 2.5 falls through to
        // the refusal below. The bounds come before the cast because converting an out-of-range
        // double to an integer is undefined.
        if (std::isfinite(d) && d == std::trunc(d) && d >= lo && d <= hi) {
            out = static_cast<int32_t>(d);
            return true;
        }
    }
    return Fail(why, std::string("\"") + name + "\" is not a 32-bit integer");
}

bool RecordJson::ReadFloat(const engine::ordered_json& obj, const char* name, float& out, std::string* why,
                           bool nonNegative) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    if (!it->is_number()) return Fail(why, std::string("\"") + name + "\" is not a number");
    const double d = it->get<double>();
    // Checked while still a double: 1e39 is finite here but has no finite float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max() || (nonNegative && d < 0))
        return Fail(why, std::string("\"") + name + "\" is out of range");
    out = static_cast<float>(d);
    return true;
}

bool RecordJson::ReadString(const engine::ordered_json& obj, const char* name, std::string& out, std::string* why) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    if (!it->is_string()) return Fail(why, std::string("\"") + name + "\" is not a text");
    out = it->get<std::string>();
    return true;
}

std::optional<engine::ordered_json> RecordJson::ParseObject(std::string_view text, std::string* why) {
    std::string err;
    auto j = engine::ParseJson(text, &err);
    if (!j) {
        Fail(why, "not JSON (" + err + ")");
        return std::nullopt;
    }
    if (!j->is_object()) {
        Fail(why, "not a JSON object");
        return std::nullopt;
    }
    return j;
}
