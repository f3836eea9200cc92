#pragma once
#include <vector>

// A curve through keys (time, value) with in and out slopes, evaluated piecewise as cubic Hermite segments.
// Before the first key and after the last it holds their values. An empty curve is "no curve".
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    // (0, 0, in 0, out 1) and (1, 1, in 1, out 0): the identity on 0..1.
    static AnimationCurve Default();
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);

    float Evaluate(float time) const;
    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }
    // Keeps the keys ordered by time.
    void AddKey(Key key);

private:
    std::vector<Key> keys_;
};
