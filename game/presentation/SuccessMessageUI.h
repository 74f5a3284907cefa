#pragma once
// The cheer on the success screen: from the third level on, one of the appreciations picked at
// random each time it shows; before that always "AMAZING!".
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/presentation/IUIObject.h"

namespace engine {
class Text;
}

namespace Vexlo::Tech {

class SuccessMessageUI : public IUIObject {
public:
    static constexpr const char* FIRST_LEVELS_MESSAGE = "AMAZING!";

    SuccessMessageUI();
    void Fields(engine::FieldVisitor& f) override;
    void OnEnable() override;
    // Writes a cheer for the current level into the label.
    void ShowMessage();

    // The cheer for a level number (the number already advanced by the win).
    std::string PickMessage(int levelNumber) const;
    const std::vector<std::string>& Appreciations() const { return m_Appreciations; }

private:
    engine::Ref<engine::Text> m_MessageTM;
    std::vector<std::string> m_Appreciations;
};

}  // namespace Vexlo::Tech
