// Every record reader on any text; what reads back writes out and reads again to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"
#include "persistence/LastGameStatsticsModel.hpp"
#include "persistence/LastSavedGameModel.hpp"
#include "persistence/LifeTimeStatisticsModel.hpp"
#include "persistence/RecordJson.hpp"
#include "FuzzSandbox.hpp"

namespace {
template <class Model>
void RoundTrip(const engine::ordered_json& j) {
    std::string why;
    auto m = Model::FromJson(j, &why);
    if (!m) return;
    auto again = RecordJson::ParseObject(engine::DumpJson(m->ToJson()), &why);
    if (!again) std::abort();
    auto back = Model::FromJson(*again, &why);
    if (!back || !(*back == *m)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Sandbox(argc, argv, "records");
    engine::Log::SetStderrEnabled(false);  // refusals are expected here; a crash speaks for itself
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto j = RecordJson::ParseObject(text, &why);
    if (!j) return 0;
    RoundTrip<LastGameStatsticsModel>(*j);
    RoundTrip<LifeTimeStatisticsModel>(*j);
    RoundTrip<LastSavedGameModel>(*j);
    if (auto it = j->find("alphabetList"); it != j->end() && it->is_array())
        for (const auto& e : *it) (void)AlphabetModel::FromJson(e, &why);
    return 0;
}
