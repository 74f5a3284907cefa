#include "game/levels/ZoningBand.h"

namespace Vexlo::Tech {

int ZoningBand::FirstLevel(int n, int bandCount) {
    if (bandCount > 0) return n - ((n - 1) % bandCount);
    if (bandCount == 0) return 1;
    return n;
}

int ZoningBand::Index(int n, int bandCount) {
    if (bandCount > 0) return (n - 1) / bandCount;
    if (bandCount == 0) return 0;
    return 1 - n;
}

int ZoningBand::Loop(int position, int count) {
    // Both ways: with one band per level the index runs below zero and would name no world.
    int p = (position - 1) % count;
    if (p < 0) p += count;
    return p + 1;
}

}  // namespace Vexlo::Tech
