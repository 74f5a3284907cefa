/*
 * Hands the row's text and image references to the field visitor; Scoreboard writes the contents
 * through them.
 */
#include "game/race/ScoreboardUI.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

ENGINE_COMPONENT(ScoreboardUI)

void ScoreboardUI::Fields(engine::FieldVisitor& f) {
    f("TitleTM", TitleTM);
    f("ValueTM", ValueTM);
    f("SubValueTM", SubValueTM);
    f("SpriteImage", SpriteImage);
    f("CurrencyValueTM", CurrencyValueTM);
}
