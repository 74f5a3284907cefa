/*
 * Shows the score card and fills it row by row over time. BuildScoreboardAndShow enables the
 * canvas and starts the BuildRows coroutine, which calls AddRow for each config and pauses after
 * it. AddRow logs the row, instantiates the template under ContentParent and writes the config
 * into the new ScoreboardUI, which it also keeps in m_Rows.
 */
#include "game/race/Scoreboard.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/race/ScoreboardUI.h"

ENGINE_COMPONENT(Scoreboard)

void Scoreboard::Fields(engine::FieldVisitor& f) {
    f("ScoreboardUITemplate", ScoreboardUITemplate);
    f("ContentParent", ContentParent);
    f("m_CoinSprite", m_CoinSprite);
    f("m_GoalSprite", m_GoalSprite);
    f("m_BallSprite", m_BallSprite);
    f("m_RocketSprite", m_RocketSprite);
    f("m_Canvas", m_Canvas);
    f("m_RowIntervalSeconds", m_RowIntervalSeconds, 0.f, 1e6f);
}

const std::string& Scoreboard::ElementToSprite(Element element) const {
    switch (element) {
        case Element::Goal:
            return m_GoalSprite;
        case Element::Ball:
            return m_BallSprite;
        case Element::Rocket:
            return m_RocketSprite;
        // Coin lands here, as does a value outside the enum, so a reference can be returned in
        // every case.
        default:
            return m_CoinSprite;
    }
}

void Scoreboard::BuildScoreboardAndShow(const std::vector<Config>& configs) {
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->SetEnabled(true);
    StartCoroutine(BuildRows(configs));
}

// The configs are taken by value because the coroutine goes on after the caller has returned; a
// reference to the caller's vector could dangle after the first wait.
engine::Routine Scoreboard::BuildRows(std::vector<Config> configs) {
    for (const Config& config : configs) {
        AddRow(config);
        // The wait follows the row, so the first one has no delay of its own: at 0.1 s, three rows
        // come at about 0, 0.1 and 0.2 s.
        co_await engine::WaitForSeconds{m_RowIntervalSeconds};
    }
}

void Scoreboard::AddRow(const Config& config) {
    // Written before the template is checked, so the event log has the row even when it cannot be
    // shown.
    engine::Runtime::Get()
        .events()
        .Write("scoreboard")
        .Str("title", config.Title)
        .Str("value", config.Value)
        .Str("sub", config.SubValue)
        .Int("currency", config.CurrencyValue);
    engine::Template* rowTemplate = ScoreboardUITemplate.Get();
    if (!rowTemplate) {
        engine::Log::Error("Scoreboard: no row template; the row '", config.Title, "' is not shown");
        return;
    }
    engine::GameObject* go = engine::Instantiate(*rowTemplate, ContentParent.Get());
    auto* row = go->GetComponent<ScoreboardUI>();
    if (!row) {
        engine::Log::Error("Scoreboard: the row template has no ScoreboardUI");
        return;
    }
    m_Rows.emplace_back(row);
    if (engine::Text* t = row->TitleTM.Get()) t->SetText(config.Title);
    if (engine::Text* t = row->ValueTM.Get()) t->SetText(config.Value);
    if (engine::UIImage* image = row->SpriteImage.Get()) {
        const std::string& sprite = ElementToSprite(config.Element);
        // An element without a sprite path leaves the image as the template has it.
        if (!sprite.empty()) image->SetSpritePath(sprite);
    }
    // A value of 25 reads "+25".
    if (engine::Text* t = row->CurrencyValueTM.Get()) t->SetText("+" + std::to_string(config.CurrencyValue));
    if (!config.SubValue.empty())
        if (engine::Text* t = row->SubValueTM.Get()) t->SetText(config.SubValue);
}
