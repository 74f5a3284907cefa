#pragma once
// Lays out a conveyor belt: m_Count copies of a spline-follower template, all riding one spline.
// Runs from a tool or, with m_CreateOnStart, when the piece starts.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"

namespace engine {
class SplineComputer;
class Template;
class Transform;
}  // namespace engine

class ConveyorBeltMaker : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    void Start() override;

    void Btn_CreateConveyorBelt();

    engine::AssetRef<engine::Template> m_FollowerTemplate;
    engine::Ref<engine::SplineComputer> m_Computer;
    engine::Ref<engine::Transform> m_Parent;
    int m_Count = 0;
    bool m_CreateOnStart = false;
};
