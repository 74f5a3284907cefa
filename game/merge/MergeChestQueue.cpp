/*
 * Works on the list and the count in the payload, which change at different moments. TakeNext
 * shortens only the list; the caller then reports Placed, which lowers the count, or PutBack,
 * which restores the list.
 */
#include "game/merge/MergeChestQueue.h"

#include "game/merge/MergeObjectList.h"
#include "game/merge/MergePayload.h"

void MergeChestQueue::Push(int unlockTime, int coinAmt) {
    m_Payload.ChestDetails.push_back(::ChestDetails{unlockTime, coinAmt});
    ++m_Payload.unlockedChestCount;
}

int MergeChestQueue::Waiting() const {
    return m_Payload.unlockedChestCount;
}

ChestDetails MergeChestQueue::TakeNext(int defaultCoins) {
    auto& listed = m_Payload.ChestDetails;
    // With a count of 3 and one listed chest, the second and third takes end up here.
    if (listed.empty()) return ::ChestDetails{-1, defaultCoins};
    const ::ChestDetails next = listed.front();
    listed.erase(listed.begin());
    return next;
}

void MergeChestQueue::PutBack(const ChestDetails& details) {
    m_Payload.ChestDetails.insert(m_Payload.ChestDetails.begin(), details);
}

void MergeChestQueue::Placed() {
    --m_Payload.unlockedChestCount;
}

int MergeChestQueue::Countdown(int unlockTime, int customTime, const MergeObjectList* list) {
    if (unlockTime != -1) return unlockTime;
    // Zero means no custom time, whereas an unlockTime of 0 was already returned above as a real
    // countdown.
    if (customTime != 0) return customTime;
    return list && !list->m_MergeChestObjects.empty() ? list->m_MergeChestObjects[0].m_UnlockTime : 0;
}
