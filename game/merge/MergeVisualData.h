#pragma once
// The icon of one progress stage.
#include <string>

namespace engine {
class FieldVisitor;
}

class MergeVisualData {
public:
    std::string m_ProgressImage;  // sprite: content path of a PNG, empty for none

    void Fields(engine::FieldVisitor& f);
};
