#include "online/GetWordMeaning.hpp"

#include <cctype>
#include <memory>

#include "settings/Settings.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/prefs/Json.hpp"
#include "engine/render/RenderContext.hpp"
#include "notify/UINotificationMgr.hpp"
#include "util/kUtility.hpp"
#include "settings/Language.hpp"

using engine::HttpClient;
using engine::Log;
using json = engine::ordered_json;

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The first entry of a reply's "tuc" list, named for the absent-value warning.
struct TranslationEntry {
    const json* node = nullptr;
    explicit operator bool() const { return node != nullptr; }
};

std::string AsText(const json& v) { return v.is_string() ? v.get<std::string>() : engine::DumpJson(v); }
}  // namespace

void GetWordMeaning::Start() { StartRoutine(CheckPeriodicNetConnection(kWatchPeriod)); }

void GetWordMeaning::ShowCurWordMeaning(const std::string&) {}

engine::Routine GetWordMeaning::CheckPeriodicNetConnection(float delay) {
    for (;;) {
        // No probe address: nothing to watch, so no reminder either.
        if (Settings::I().GetString("net.probe_url").empty()) {
            Log::Info("Connectivity reminder off: no \"net.probe_url\" is set");
            co_return;
        }
        co_await kUtility::CheckInternetConnection([this](bool up) { OnNetStatus(up); });
        co_await engine::Wait(delay);
    }
}

void GetWordMeaning::OnNetStatus(bool isNetAvailable) {
    if (isNetAvailable) return;
    UINotificationMgr::I()->ShowScrollingMsg(Tr("Connect to internet for displaying word's meaning!"),
                                             engine::Color(1, 0, 0, 1));
}

std::string GetWordMeaning::MeaningUrl(std::string_view curWord) {
    std::string host = Settings::I().GetString("dictionary.host");
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (host.empty()) return {};
    // The word is escaped so that its text cannot add to or change the query.
    return host + "/gapi/translate?from=eng&dest=eng&format=json&phrase=" + HttpClient::Escape(curWord) +
           "&pretty=true";
}

engine::Routine GetWordMeaning::FetchMeaning(std::string curWord) {
    curWord = Lower(std::move(curWord));
    Log::Info("Get Word Meaning = " + curWord);
    const std::string url = MeaningUrl(curWord);
    if (url.empty()) {
        Log::Info("Word meanings off: no \"dictionary.host\" is set");
        co_return;
    }
    auto request = HttpClient::Instance().Get(url);
    // The frame holds the request; g++ 12 destroys a lambda temporary's captures twice in a
    // co_await expression, so the condition captures only a plain pointer.
    co_await engine::WaitUntil([r = request.get()] { return r->Done(); });
    if (!request->Ok()) {
        Log::Warning(request->Error());
        co_return;
    }
    ParseJsonResult(request->Body(), curWord);
}

engine::Routine GetWordMeaning::FetchMeaningLogged(std::string curWord) {
    curWord = Lower(std::move(curWord));
    Log::Info("Get Word Meaning = " + curWord);
    const std::string url = MeaningUrl(curWord);
    Log::Info("URL  = " + url);
    if (url.empty()) co_return;
    auto request = HttpClient::Instance().Get(url);
    // The frame holds the request; g++ 12 destroys a lambda temporary's captures twice in a
    // co_await expression, so the condition captures only a plain pointer.
    co_await engine::WaitUntil([r = request.get()] { return r->Done(); });
    const std::string segment = url.substr(url.rfind('/') + 1);
    if (!request->Ok()) Log::Info(segment + ": Error: " + request->Error());
    else Log::Info(segment + ":\nReceived: " + request->Body());
    request.reset();
}

void GetWordMeaning::ParseJsonResult(const std::string& jsonString, const std::string& curWord) {
    // A reply of the wrong shape shows nothing; the warning says what was wrong with it.
    auto malformed = [](std::string_view why) { Log::Warningf("Word meaning reply ignored: {}", why); };
    std::string error;
    auto root = engine::ParseJson(jsonString, &error);
    if (!root) return malformed("not JSON (" + error + ")");
    if (!root->is_object()) return malformed("not a JSON object");
    auto tuc = root->find("tuc");
    if (tuc == root->end() || !tuc->is_array()) return malformed("no \"tuc\" list");
    if (tuc->empty()) return malformed("an empty \"tuc\" list");
    const TranslationEntry entry{(*tuc)[0].is_null() ? nullptr : &(*tuc)[0]};
    if (kUtility::IsNull(entry, true)) return;
    const json* first = entry.node;
    if (!first->is_object()) return malformed("the first \"tuc\" entry is not an object");
    auto meanings = first->find("meanings");
    if (meanings == first->end()) {
        Log::Info("Key not found in dictionary");
        return;
    }
    if (!meanings->is_array()) return malformed("\"meanings\" is not a list");
    for (const json& m : *meanings)
        if (!m.is_object() || !m.contains("text")) return malformed("a meaning without \"text\"");

    std::string msg = TrF("{0} Means:", curWord);
    for (size_t i = 0; i < meanings->size() && i < 2; ++i)
        msg += "  " + std::to_string(i + 1) + "- " + AsText((*meanings)[i].at("text"));
    UINotificationMgr::I()->ShowScrollingMsg(msg);
}
