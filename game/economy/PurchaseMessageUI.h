#pragma once
// A short line on screen when a shop refuses a purchase ("NOT ENOUGH COINS"): shown for a few
// seconds of real time, then hidden; a second refusal restarts the time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class PurchaseMessageUI : public engine::Component {
public:
    static constexpr const char* NOT_ENOUGH_COINS = "NOT ENOUGH COINS";

    void Fields(engine::FieldVisitor& f) override;
    void Show(const std::string& message);
    void Hide();

    const std::string& shownMessage() const;

private:
    engine::Ref<engine::Text> m_MessageText;
    float m_ShowSeconds = 1.6f;
};
