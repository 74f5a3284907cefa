#pragma once
// A track piece: a spline and the objects it places along it by object key (checkpoints, hoops,
// coin runs), or, without splines, objects at stored offsets. Pieces are chained end to end by
// the level description using the sample at the spline's last point.
#include <string>
#include <vector>

#include "engine/spline/SplineComputer.h"
#include "game/levels/ILevelObject.h"
#include "game/levels/ObjectConfiguration.h"
#include "game/levels/OnPathObjects.h"

class HCLevelObject : public ILevelObject {
public:
    static constexpr const char* CHECKPOINT_RESPAWNER = "CheckpointRespawner";

    void Fields(engine::FieldVisitor& f) override;
    // Places the piece's objects: along the spline when the piece's GameConfig (or, when it has
    // none, the given one) asks for splines, otherwise at the stored offsets. A missing object
    // key or a percent outside 0..1 throws a ContentError naming the entry.
    void Build(::GameConfig& gameConfig) override;

    engine::SplineComputer* Spline() const { return m_Spline.Get(); }
    // Names the piece in content errors (the level build passes the template's path).
    void SetSourceName(std::string name) { m_SourceName = std::move(name); }

    std::vector<ObjectConfiguration> m_ObjectsToInstantiate;
    std::vector<OnPathObjects> m_OnPathObjects;

private:
    void SplineBuild(::GameConfig& gameConfig);
    void DefaultBuild(::GameConfig& gameConfig);
    std::shared_ptr<engine::Template> TemplateFor(::GameConfig& gameConfig, const std::string& key,
                                                  const std::string& jsonPath) const;
    std::string SourceName() const;

    engine::Ref<engine::SplineComputer> m_Spline;
    std::string m_SourceName;
};
