#pragma once
// Chests won in levels, waiting for a free board cell in the order they were won. The queue
// lives in the saved payload: a list of countdowns and rewards, and a count beside it (an older
// save may count more chests than it lists).
#include "game/merge/ChestDetails.h"

class MergeObjectList;
struct MergePayload;

class MergeChestQueue {
public:
    explicit MergeChestQueue(MergePayload& payload) : m_Payload(payload) {}

    // Queues a chest (-1 seconds: the default countdown).
    void Push(int unlockTime, int coinAmt);
    int Waiting() const;
    // Takes the next chest off the list; one counted but not listed takes the default countdown
    // and `defaultCoins`.
    ChestDetails TakeNext(int defaultCoins);
    // A chest taken that found no cell goes back to the front.
    void PutBack(const ChestDetails& details);
    // A chest taken has its cell.
    void Placed();
    // Seconds of countdown for a chest queued with `unlockTime`: -1 takes `customTime` when set,
    // else the list's first chest's time.
    static int Countdown(int unlockTime, int customTime, const MergeObjectList* list);

private:
    MergePayload& m_Payload;
};
