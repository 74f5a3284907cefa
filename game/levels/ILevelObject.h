#pragma once
// Base component of track pieces: a level description instantiates one and asks it to build
// its own contents from the object database.
#include "engine/core/Component.h"
#include "engine/data/Assets.h"

class GameConfig;

class ILevelObject : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;
    ::GameConfig* GameConfig() const { return m_GameConfig.Get(); }
    virtual void LoadConfiguration() {}
    virtual void Build(::GameConfig& /*gameConfig*/) {}

protected:
    engine::AssetRef<::GameConfig> m_GameConfig;
};
