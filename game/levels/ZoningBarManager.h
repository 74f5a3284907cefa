#pragma once
// The level map bar shown before a level starts: a row of markers for the current band of
// levels (done, current, waiting, with race, practice and bonus icons), the current world's icon
// and name and the next world's icon. The markers are made once; each refresh re-numbers and
// re-types them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Assets.h"
#include "game/framework/IVexloManager.h"
#include "game/levels/ZoningElement.h"

namespace engine {
class Template;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace Vexlo::Tech {

class IZoningElement;

class ZoningBarManager : public engine::Component, public IVexloManager {
public:
    static constexpr int NO_OVERRIDE = -1;
    // Markers the bar makes, one object each: more than a bar can show is a content error.
    static constexpr int MAX_ZONING_BAND_COUNT = 100;
    // The kind of level the bar's marker for level n promises, in bands of `bandCount` markers
    // (level lists are checked against it: a marker never promises a kind the level is not).
    static ZoningElement::LevelType MarkedTypeOf(int levelNumber, int bandCount);

    void Fields(engine::FieldVisitor& f) override;
    void Init() override;

    void UpdateZoningBar();
    void BuildZoningBand();
    void SetZoningSprites();
    void ShowBar();
    void HideBar();

    const std::vector<engine::Ref<IZoningElement>>& ZoningElements() const { return m_ZoningElements; }
    int CurrentLevelNumber() const { return m_CurrentLevelNumber; }
    void SetOverrideCurrentLevelNumber(int n) { m_OverrideCurrentLevelNumber = n; }
    void SetZoningBandCount(int n) { m_ZoningBandCount = n; }
    bool IsBarShown() const;

    engine::AssetRef<engine::Template> ZoningElementTemplate;

private:
    engine::Ref<engine::GameObject> m_ZoningBarPanel;
    engine::Ref<engine::Transform> m_ZoningElementParent;
    int m_ZoningBandCount = 5;
    std::vector<std::string> m_IconSprites;
    std::vector<std::string> m_WorldNames;
    engine::Ref<engine::UIImage> m_FromZoningIconUI;
    engine::Ref<engine::UIImage> m_ToZoningIconUI;
    engine::Ref<engine::Text> m_WorldTitleTM;
    std::vector<engine::Ref<IZoningElement>> m_ZoningElements;
    int m_OverrideCurrentLevelNumber = NO_OVERRIDE;
    int m_CurrentLevelNumber = 0;
};

}  // namespace Vexlo::Tech
