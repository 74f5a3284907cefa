#pragma once
// The end-of-level score card. The level flow hands it the rows (coins, objectives, ball level,
// space visit); it switches its canvas on and adds one row every 0.1 s, in the order given.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"

namespace engine {
class Canvas;
class Template;
class Transform;
}  // namespace engine

class ScoreboardUI;

class Scoreboard : public engine::Component {
public:
    float m_RowIntervalSeconds = 0.1f;  // seconds between two rows of the score card
    enum class Element { Coin = 0, Goal = 1, Ball = 2, Rocket = 3 };

    // One row's content.
    struct Config {
        Scoreboard::Element Element = Scoreboard::Element::Coin;
        std::string Title;
        std::string Value;
        int CurrencyValue = 0;
        std::string SubValue;  // empty: the row has none
    };

    void Fields(engine::FieldVisitor& f) override;

    void BuildScoreboardAndShow(const std::vector<Config>& configs);
    // The icon (a sprite path) of an element's row.
    const std::string& ElementToSprite(Element element) const;

    // Rows made so far, in order.
    const std::vector<engine::Ref<ScoreboardUI>>& Rows() const { return m_Rows; }

    engine::AssetRef<engine::Template> ScoreboardUITemplate;
    engine::Ref<engine::Transform> ContentParent;

private:
    engine::Routine BuildRows(std::vector<Config> configs);
    void AddRow(const Config& config);

    std::string m_CoinSprite;
    std::string m_GoalSprite;
    std::string m_BallSprite;
    std::string m_RocketSprite;
    engine::Ref<engine::Canvas> m_Canvas;
    std::vector<engine::Ref<ScoreboardUI>> m_Rows;
};
