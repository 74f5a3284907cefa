#pragma once
// A full-screen image that wipes across to cover the screen (Cover) and wipes on to uncover it
// (Uncover), catching touches while it covers; listeners hear the end of each wipe. Uses the
// image on its object (one is added when there is none) with that image's fill method.
#include "engine/ui/transitions/UITransition.h"

namespace engine {

class UIImage;

class ScreenWipe final : public UITransition {
public:
    ScreenWipe();
    void Cover();
    void Uncover();
    bool isCovered() const { return m_covered; }

    void Awake() override;
    void Fields(FieldVisitor& f) override;

protected:
    void Apply(float eased) override;
    void Finished() override;

private:
    UIImage* Image();
    void Wipe(bool cover);

    bool m_StartCovered = false;
    bool m_covered = false;
};

}  // namespace engine
