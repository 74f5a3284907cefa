/*
 * Passes a particle preset's settings through a field visitor and, when reading, prepares and
 * checks them. ParticleSystem relies on the results: bursts in time order, a positive duration and
 * lifetime, at least one start colour and a resolved image.
 */
#include "engine/render/ParticlePreset.h"

#include <algorithm>

#include "engine/data/ContentError.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextureLibrary.h"

namespace engine {

ENGINE_ASSET(ParticlePreset)

void ParticleBurst::Fields(FieldVisitor& f) {
    f("time", time);
    f("count", count, 0, MAX_PARTICLES);
    if (f.reading() && count < 0) f.Fail("a burst count of 0 or more");
}

namespace {
// Equal ends are allowed and mean a fixed value: [1, 1] passes, [2, 1] does not.
void CheckRange(FieldVisitor& f, const char* name, const Vec2& r, float lowest) {
    if (r.x < lowest || r.y < r.x)
        f.Fail(std::string("'") + name + "' as [min, max] with " + std::to_string(lowest) + " <= min <= max");
}
}  // namespace

void ParticlePreset::Fields(FieldVisitor& f) {
    f("duration", duration);
    f("looping", looping);
    f("startDelay", startDelay);
    f("rateOverTime", rateOverTime);
    f("bursts", bursts);
    f("maxParticles", maxParticles, 0, MAX_PARTICLES);
    f("lifetime", lifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("startRotation", startRotation);
    f("angularVelocity", angularVelocity);
    f("startColors", startColors);
    f("gravity", gravity);
    f("drag", drag);
    f("sizeOverLife", sizeOverLife);
    f("colorOverLife", colorOverLife);
    f("shape", shape);
    f("angle", angle);
    f("radius", radius);
    f("texture", texture);
    f("blend", blend);
    f("stretch", stretch);
    f("worldSpace", worldSpace);
    if (!f.reading()) return;
    // ParticleSystem walks the bursts with a cursor that only moves forward, so an early burst
    // listed late would come out late. The stable sort keeps bursts of equal time in their written
    // order.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    if (maxParticles < 1 || maxParticles > 10000) f.Fail("'maxParticles' between 1 and 10000");
    // The simulation subtracts the duration until the time falls below it; with 0 a looping effect
    // would never leave that loop.
    if (duration <= 0.f) f.Fail("a 'duration' above 0 seconds");
    if (rateOverTime < 0.f) f.Fail("a 'rateOverTime' of 0 or more");
    // Drawing divides a particle's age by its lifetime, so it must stay above 0.
    CheckRange(f, "lifetime", lifetime, 0.001f);
    CheckRange(f, "startSize", startSize, 0.f);
    // Only the order is checked, since a negative speed is valid and sends particles backwards.
    if (startSpeed.y < startSpeed.x) f.Fail("'startSpeed' as [min, max]");
    if (startColors.empty()) f.Fail("at least one colour in 'startColors'");
    try {
        image = TextureLibrary::Get(texture);
    } catch (const ContentError& e) {
        f.Fail(std::string("a texture: ") + e.what());
    }
}

}  // namespace engine
