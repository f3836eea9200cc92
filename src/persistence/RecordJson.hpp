#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/Json.hpp"

// One member of a record's JSON: its name, the field it reads and writes, and whether a negative
// value is refused (counts and totals).
template <class M>
struct RecordField {
    const char* name;
    std::variant<int32_t M::*, float M::*, std::string M::*> member;
    bool nonNegative = false;
};

// Reading the members of a stored record by name. A missing member keeps the record's default;
// a member of the wrong kind or out of range makes the whole text unusable for the record.
class RecordJson {
public:
    static bool ReadInt(const engine::ordered_json& obj, const char* name, int32_t& out, std::string* why,
                        bool nonNegative = false);
    static bool ReadFloat(const engine::ordered_json& obj, const char* name, float& out, std::string* why,
                          bool nonNegative = false);
    static bool ReadString(const engine::ordered_json& obj, const char* name, std::string& out, std::string* why);
    // The text parsed as a JSON object; none (with the reason) otherwise.
    static std::optional<engine::ordered_json> ParseObject(std::string_view text, std::string* why);

    // A record of M from the members its table names; none (with the reason) when one is unusable.
    template <class M>
    static std::optional<M> ReadRecord(const engine::ordered_json& j, std::string* why) {
        M m;
        if (!Read(j, m, M::Fields(), why)) return std::nullopt;
        return m;
    }

    // The fields of a table, in its order, as one JSON object.
    template <class M>
    static engine::ordered_json Write(const M& m, std::span<const RecordField<M>> fields) {
        engine::ordered_json j = engine::ordered_json::object();
        for (const auto& f : fields) {
            if (auto* i = std::get_if<int32_t M::*>(&f.member)) j[f.name] = m.*(*i);
            else if (auto* t = std::get_if<std::string M::*>(&f.member)) j[f.name] = m.*(*t);
            else j[f.name] = engine::JsonFloat(m.*std::get<float M::*>(f.member));
        }
        return j;
    }
    // The fields of a table read by name into m; false (with the reason) when one is unusable.
    template <class M>
    static bool Read(const engine::ordered_json& j, M& m, std::span<const RecordField<M>> fields, std::string* why) {
        if (!j.is_object()) {
            if (why) *why = "not a JSON object";
            return false;
        }
        for (const auto& f : fields) {
            const bool ok = std::visit(
                [&](auto member) {
                    if constexpr (std::is_same_v<decltype(member), int32_t M::*>)
                        return ReadInt(j, f.name, m.*member, why, f.nonNegative);
                    else if constexpr (std::is_same_v<decltype(member), std::string M::*>)
                        return ReadString(j, f.name, m.*member, why);
                    else
                        return ReadFloat(j, f.name, m.*member, why, f.nonNegative);
                },
                f.member);
            if (!ok) return false;
        }
        return true;
    }
};
