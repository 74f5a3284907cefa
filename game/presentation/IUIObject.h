#pragma once
// Base of every UI object that UIManager shows and hides by screen: it names the screens it
// belongs to, and showing or hiding it turns its whole object on or off.
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/Bindings.h"

namespace Vexlo::Tech {

class IUIObject : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;

    const std::vector<Bindings::GameCanvasScreenTypes>& ApplicableCanvasScreens() const {
        return m_ApplicableCanvasScreens;
    }
    void SetApplicableCanvasScreens(std::vector<Bindings::GameCanvasScreenTypes> screens) {
        m_ApplicableCanvasScreens = std::move(screens);
    }

    void Show();
    void Hide();
    // Whether its object is switched on (its parents may still hide it).
    bool IsShown() const;

protected:
    std::vector<Bindings::GameCanvasScreenTypes> m_ApplicableCanvasScreens;
};

}  // namespace Vexlo::Tech
