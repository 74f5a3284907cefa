#pragma once
// The merge screen's progress: the ball level (1 + the highest level ever merged) and its bar of
// stages with their icons, and the stats screen showing the highest level's model.
#include <functional>

namespace engine {
class Template;
}
class IMergeCanvas;
class MergeObjectList;

class MergeProgress {
public:
    // The bar's slot sizes (editor-set on the manager).
    struct Look {
        float minorImageSize = 0.f;
        float majorImageSize = 0.f;
        float majorImageForegroundSizeReduction = 0.f;
        float majorImagePositionOffset = 0.f;
    };
    // Told the template of each new ball level as it is reached.
    using Upgraded = std::function<void(engine::Template*)>;

    MergeProgress(const MergeObjectList* list, IMergeCanvas* canvas, int& ballLevel)
        : m_List(list), m_Canvas(canvas), m_BallLevel(ballLevel) {}

    // Levels in one stage of the bar: up to and including the first progress checkpoint (0 when the
    // list marks none).
    int StageLength() const;
    // Sets the bar and stats screen up for the saved ball level.
    void InitScreen(const Look& look) const;
    // Fills the bar to the ball level.
    void ShowFill() const;
    // An object of `level` was made: when it is the highest level, the ball level goes up.
    void Reached(int level, const Upgraded& upgraded) const;
    // The stats screen shows the highest level's model (onMerge: the change is animated).
    void ShowStats(bool onMerge) const;
    // The template of the highest level (level 0's while the ball level is 0).
    static engine::Template* CurrentObject(const MergeObjectList* list, int ballLevel);

private:
    const MergeObjectList* m_List;
    IMergeCanvas* m_Canvas;
    int& m_BallLevel;
};
