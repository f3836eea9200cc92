#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"

namespace engine {
class Transform;
}

// The skill chart: for each word length 3 to 15 a row with the count of correct words of that
// length and a bar relative to the largest count, rising over its first second.
class SkillChartController : public engine::Component {
public:
    static constexpr float kBarSeconds = 1.0f;

    engine::Template rowTemplate;  // carries a SkillChartLabel2
    engine::Ref<engine::Transform> m_ContainerTransform;
    int highestDistinctWordLengthCount = 0;

    void Awake() override;
    // The largest counter of lengths 1 to 15 (lengths 1 and 2 count, though they get no row).
    static int HighestCount();
    // One row a word length 3 to 15: its name, its count and its bar relative to `highest`.
    struct Row {
        std::string name;
        int count = 0;
        float bar = 0;
    };
    static std::vector<Row> Rows(int highest);

private:
    bool built_ = false;
};
