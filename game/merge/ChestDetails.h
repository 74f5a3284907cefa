#pragma once
// A chest won in a level and waiting for a free board cell.

namespace engine {
class FieldVisitor;
}

class ChestDetails {
public:
    int unlockTime = 0;  // seconds of countdown; -1 asks for the default
    int coinAmt = 0;     // reward

    void Fields(engine::FieldVisitor& f);
};
