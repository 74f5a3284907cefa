#pragma once
// What a purchase on the merge board costs and brings: the price at a ball level, the level of
// the object bought, and whether a purchase can go through.
class MergeObjectList;

class MergePricing {
public:
    // Level of a bought object at ball level `ballLevel` (0 without a list).
    static int BuyLevel(const MergeObjectList* list, int ballLevel);
    // Coins a purchase costs at `ballLevel` (0 without a list).
    static int Cost(const MergeObjectList* list, int ballLevel);
    // Enough coins and a free cell.
    static bool CanBuy(int coins, int price, bool hasFreeCell) { return hasFreeCell && coins >= price; }
};
