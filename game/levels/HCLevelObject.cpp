/*
 * Fills one track piece with the objects its data lists, looking each up by key in the GameConfig
 * object database. Build picks one of two sources: SplineBuild reads m_OnPathObjects and places
 * them by percent along the piece's spline, while DefaultBuild reads m_ObjectsToInstantiate with
 * fixed local poses. Everything placed becomes a child of the piece, so the piece can be moved
 * afterwards. Entries are handled in order, and the first bad one throws, leaving the earlier
 * objects in place.
 */
#include "game/levels/HCLevelObject.h"

#include "engine/core/EventLog.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/levels/GameConfig.h"
#include "game/levels/LevelBuildHooks.h"
#include "game/levels/ObjectPlacer.h"

ENGINE_COMPONENT(HCLevelObject)

void HCLevelObject::Fields(engine::FieldVisitor& f) {
    ILevelObject::Fields(f);
    f("m_ObjectsToInstantiate", m_ObjectsToInstantiate);
    f("m_Spline", m_Spline);
    f("m_OnPathObjects", m_OnPathObjects);
}

// Used in error messages. A piece that was given no source name falls back to its object's name.
std::string HCLevelObject::SourceName() const {
    return m_SourceName.empty() ? gameObject()->name : m_SourceName;
}

// Never returns null, so callers can instantiate the result directly. `jsonPath` only tells the
// error which field held the key.
std::shared_ptr<engine::Template> HCLevelObject::TemplateFor(::GameConfig& gameConfig, const std::string& key,
                                                             const std::string& jsonPath) const {
    std::shared_ptr<engine::Template> t = gameConfig.GetTemplateFor(key);
    if (!t)
        throw engine::ContentError(SourceName(), jsonPath,
                                   "an object key of the GameConfig object database ('" +
                                       gameConfig.assetPath() + "'); '" + key + "' is not one");
    return t;
}

void HCLevelObject::Build(::GameConfig& gameConfig) {
    // The piece's own config, when it has one, decides only which builder runs. Templates still
    // come from the config passed in.
    const ::GameConfig* own = m_GameConfig ? m_GameConfig.Get() : &gameConfig;
    if (own->NeedSplinesInLevelGeneration) {
        SplineBuild(gameConfig);
    } else {
        DefaultBuild(gameConfig);
    }
}

void HCLevelObject::SplineBuild(::GameConfig& gameConfig) {
    // Returning before the spline check lets a piece with nothing on its path do without a spline
    // here.
    if (m_OnPathObjects.empty()) return;
    engine::SplineComputer* spline = m_Spline.Get();
    if (!spline || spline->pointCount() == 0)
        throw engine::ContentError(SourceName(), "/m_Spline",
                                   "a SplineComputer with points to place m_OnPathObjects on");
    // Sample poses are in world space; placed objects are children of this piece, so the pose is
    // taken into the piece's space (the same numbers while the piece sits at the origin).
    engine::Transform* self = transform();
    // Multiplying a world rotation by this inverse on the left takes out the piece's own turn: if
    // piece and sample both face 90 degrees about Y, the local rotation is the identity.
    const engine::Quat toLocal = glm::inverse(self->rotation());
    for (size_t i = 0; i < m_OnPathObjects.size(); ++i) {
        const OnPathObjects& entry = m_OnPathObjects[i];
        const std::string path = "/m_OnPathObjects/" + std::to_string(i);
        // The condition is written as a negated range so that NaN, which fails every comparison,
        // is rejected as well.
        if (!(entry.PositionOnSpline >= 0.0 && entry.PositionOnSpline <= 1.0))
            throw engine::ContentError(SourceName(), path + "/PositionOnSpline",
                                       "a spline percent from 0 to 1, not " +
                                           engine::EventLog::FormatNumber(entry.PositionOnSpline));
        const std::shared_ptr<engine::Template> t =
            TemplateFor(gameConfig, entry.ObjectKey, path + "/ObjectKey");
        // These checks come before Instantiate, so an entry that fails them leaves no
        // half-configured object of its own behind.
        if (entry.ObjectKey == "ObjectPlacer" && entry.NumberOfObjects < 1)
            throw engine::ContentError(SourceName(), path + "/NumberOfObjects", "at least 1 object to place");
        if (entry.ObjectKey == "ObjectPlacer" && !entry.Template)
            throw engine::ContentError(SourceName(), path + "/Template",
                                       "a template for the placer to place");

        const engine::SplineSample sample = spline->Evaluate(entry.PositionOnSpline);
        engine::GameObject* placed = engine::Instantiate(*t, self);
        // The offset is added after the conversion, so it runs along the piece's axes, not the
        // spline's. With an unrotated, unscaled piece at (0, 0, 10), a sample at (0, 0, 30) and an
        // offset of (0, 1, 0), the local position is (0, 1, 20).
        placed->transform()->SetLocalPosition(self->InverseTransformPoint(sample.position) +
                                              entry.PositionOffset);
        // RotationOffset stands on the right, so it turns the object within the sampled frame: a
        // yaw is about the track's up direction at that point.
        placed->transform()->SetLocalRotation(toLocal * sample.rotation * entry.RotationOffset);

        if (entry.ObjectKey == "ObjectPlacer") {
            if (ObjectPlacer* placer = placed->GetComponent<ObjectPlacer>()) {
                // The placer's settings are copied from the entry before PlaceObjects is called,
                // because its template carries none of this entry's values.
                placer->Curve = entry.Curve;
                placer->Template = entry.Template;
                placer->DistanceMultiplier = entry.DistanceMultiplier;
                placer->NumberOfObjects = entry.NumberOfObjects;
                placer->PlaceObjects();
            }
        } else {
            const auto& setups = LevelBuildHooks::Get().pathObjectSetups;
            // A key without a registered setup is normal: the object stays as its template made
            // it.
            if (auto it = setups.find(entry.ObjectKey); it != setups.end() && it->second)
                it->second(*placed, entry);
        }

        if (entry.RespawnOnCheckpoint) {
            // The respawner is looked up only for entries that ask for one, so a database lacking
            // that key fails only then, and the error names the flag that caused the lookup.
            const std::shared_ptr<engine::Template> respawnerTemplate =
                TemplateFor(gameConfig, CHECKPOINT_RESPAWNER, path + "/RespawnOnCheckpoint");
            engine::GameObject* respawner = engine::Instantiate(*respawnerTemplate, self);
            // The hook gets the template as well as the placed object, so it has what is needed to
            // make another copy.
            if (const auto& setup = LevelBuildHooks::Get().setupRespawner) setup(*respawner, t, *placed);
        }
    }
}

void HCLevelObject::DefaultBuild(::GameConfig& gameConfig) {
    engine::Transform* self = transform();
    for (size_t i = 0; i < m_ObjectsToInstantiate.size(); ++i) {
        const ObjectConfiguration& entry = m_ObjectsToInstantiate[i];
        const std::shared_ptr<engine::Template> t = TemplateFor(
            gameConfig, entry.ObjectKey, "/m_ObjectsToInstantiate/" + std::to_string(i) + "/ObjectKey");
        engine::GameObject* placed = engine::Instantiate(*t, self);
        // The entry's pose is already local to the piece, so no spline or conversion is involved.
        placed->transform()->SetLocalPosition(entry.PositionOffset);
        placed->transform()->SetLocalRotation(entry.RotationOffset);
        // The hook is called for every placed object, whatever its key, so it must cope with
        // objects that are not checkpoints.
        if (const auto& reg = LevelBuildHooks::Get().registerCheckpoint) reg(*placed);
    }
}
