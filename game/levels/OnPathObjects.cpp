/*
 * Maps both kinds of placement entry, along a spline and at a stored offset, to their named
 * content fields. The strings are the names content uses, so renaming one cuts existing entries
 * off from that field.
 */
#include "game/levels/OnPathObjects.h"

#include "engine/data/FieldVisitor.h"
#include "game/levels/ObjectConfiguration.h"

void OnPathObjects::Fields(engine::FieldVisitor& f) {
    f("ObjectKey", ObjectKey);
    // No range is passed here; a percent outside 0..1 is rejected when the piece is built.
    f("PositionOnSpline", PositionOnSpline);
    f("PositionOffset", PositionOffset);
    f("RotationOffset", RotationOffset);
    f("Curve", Curve);
    f("Template", Template);
    f("DistanceMultiplier", DistanceMultiplier);
    f("NumberOfObjects", NumberOfObjects);
    f("CoinsToProvide", CoinsToProvide);
    f("HoopScaleMultiplier", HoopScaleMultiplier);
    f("RespawnOnCheckpoint", RespawnOnCheckpoint);
}

void ObjectConfiguration::Fields(engine::FieldVisitor& f) {
    f("ObjectKey", ObjectKey);
    f("PositionOffset", PositionOffset);
    f("RotationOffset", RotationOffset);
}
