#pragma once
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

// One entry of the effect pool: a source, whether it is lent out, and its object's transform.
class AudioObject {
public:
    AudioObject() = default;
    AudioObject(engine::AudioSource* source, engine::Transform* t) : source(source), thisT(t) {}

    engine::Ref<engine::AudioSource> source;
    bool inUse = false;
    engine::Ref<engine::Transform> thisT;
    // Counts lendings, so the release of an earlier sound leaves a later one on the same entry lent.
    unsigned lendCount = 0;
};
