#pragma once
// A curve of keyframes with tangents, evaluated by cubic Hermite segments; outside the keys it
// holds the end values. Content writes it as {"keys": [{"time", "value", "inTangent", "outTangent"}]}.
#include <vector>

namespace engine {

class FieldVisitor;

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
    void Fields(FieldVisitor& f);
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return m_keys; }
    void AddKey(const Keyframe& k);
    void Fields(FieldVisitor& f);

private:
    void Sort();
    std::vector<Keyframe> m_keys;
};

}  // namespace engine
