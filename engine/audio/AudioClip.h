#pragma once
// A sound held in memory: mono float samples at a sample rate, made once at start-up and shared
// by every voice that plays it.
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    std::vector<float> samples;  // mono, nominally in [-1, 1]

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
};

}  // namespace engine
