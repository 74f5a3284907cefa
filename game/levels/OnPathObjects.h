#pragma once
// One object a track piece places along its spline, by object key, with what the placed object's
// own set-up needs (ObjectPlacer, HoopV2) and whether a checkpoint respawner guards it.
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/data/Assets.h"

struct OnPathObjects {
    std::string ObjectKey;
    double PositionOnSpline = 0.0;  // spline percent, 0..1
    engine::Vec3 PositionOffset{0.f};
    engine::Quat RotationOffset = engine::QuatIdentity();
    // ObjectPlacer.
    engine::AnimationCurve Curve;
    engine::AssetRef<engine::Template> Template;
    float DistanceMultiplier = 1.f;
    int NumberOfObjects = 1;
    // HoopV2.
    int CoinsToProvide = 0;
    float HoopScaleMultiplier = 1.f;
    bool RespawnOnCheckpoint = false;

    void Fields(engine::FieldVisitor& f);
};
