/*
 * Forwards price and level questions to the MergeObjectList and answers 0 when there is none.
 */
#include "game/merge/MergePricing.h"

#include "game/merge/MergeObjectList.h"

int MergePricing::BuyLevel(const MergeObjectList* list, int ballLevel) {
    return list ? list->BuyLevelFor(ballLevel) : 0;
}

int MergePricing::Cost(const MergeObjectList* list, int ballLevel) {
    return list ? list->GetPricingForLevel(ballLevel) : 0;
}
