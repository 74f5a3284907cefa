#include "game/merge/MergePricing.h"

#include "game/merge/MergeObjectList.h"

int MergePricing::BuyLevel(int ballLevel) {
    if (ballLevel <= 5) return 0;
    if (ballLevel <= 14) return ballLevel - 5;
    if (ballLevel <= 27) return ballLevel - 6;
    return 22;
}

int MergePricing::Cost(const MergeObjectList* list, int ballLevel) {
    return list ? list->GetPricingForLevel(ballLevel) : 0;
}
