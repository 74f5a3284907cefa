#pragma once
// One row of the end-of-level score card: title, value, an optional sub-value, the element's
// icon and the coins the row adds.
#include "engine/core/Component.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

class ScoreboardUI : public engine::Component {
public:
    void Fields(engine::FieldVisitor& f) override;

    engine::Ref<engine::Text> TitleTM;
    engine::Ref<engine::Text> ValueTM;
    engine::Ref<engine::Text> SubValueTM;
    engine::Ref<engine::UIImage> SpriteImage;
    engine::Ref<engine::Text> CurrencyValueTM;
};
