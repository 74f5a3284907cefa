/*
 * Turns a child count and a rect into a grid of equal cells. ApplyLayout gets the children, asks
 * Columns how many go side by side, measures the block of cells, aligns it as a whole in the
 * padded rect and hands each child's offset to Place.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(GridLayoutGroup)

void GridLayoutGroup::Fields(FieldVisitor& f) {
    LayoutGroup::Fields(f);
    f("m_CellSize", m_CellSize);
    f("m_Spacing", m_Spacing);
    f("m_Constraint", m_Constraint);
    f("m_ConstraintCount", m_ConstraintCount);
}

int GridLayoutGroup::Columns(size_t childCount, const Rect& ownRect) const {
    // Both values are kept at 1 or more, so no result is below 1 and ApplyLayout can divide by it.
    const int n = std::max(1, static_cast<int>(childCount));
    const int count = std::max(1, m_ConstraintCount);
    switch (m_Constraint) {
        case GridConstraint::FixedColumnCount:
            return count;
        case GridConstraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
            return (n + count - 1) / count;
        case GridConstraint::Flexible:
            break;
    }
    const float inner = ownRect.width() - m_Padding.left - m_Padding.right;
    // A row has one gap fewer than cells, so one spacing is added to the width before dividing:
    // cells of 100 with gaps of 10 in 320 give 330 / 110 = 3.
    const float step = std::max(m_CellSize.x + m_Spacing.x, 1e-3f);
    // More columns than children changes nothing; the clamp also keeps the cast in range.
    const float fit = std::floor((inner + m_Spacing.x) / step + 1e-4f);
    if (!(fit >= 1.f)) return 1;  // also a NaN width
    return static_cast<int>(std::min(fit, static_cast<float>(n)));
}

void GridLayoutGroup::ApplyLayout(const Rect& ownRect) {
    const std::vector<RectTransform*>& children = Children();
    if (children.empty()) return;
    const int columns = Columns(children.size(), ownRect);
    // A fixed count may exceed the children; 2 children in 5 columns are aligned as a block 2
    // wide.
    const int usedColumns = std::min(columns, static_cast<int>(children.size()));
    const int rows = (static_cast<int>(children.size()) + columns - 1) / columns;
    const Vec2 block(usedColumns * m_CellSize.x + (usedColumns - 1) * m_Spacing.x,
                     rows * m_CellSize.y + (rows - 1) * m_Spacing.y);
    const Vec2 inner(ownRect.width() - m_Padding.left - m_Padding.right,
                     ownRect.height() - m_Padding.top - m_Padding.bottom);
    const Vec2 a = AnchorFraction(m_ChildAlignment);
    // The fraction counts y from the bottom while offsets run down, hence the flip.
    const Vec2 start = Vec2(m_Padding.left, m_Padding.top) + (inner - block) * Vec2(a.x, 1.f - a.y);
    for (size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const Vec2 offset = start + Vec2(col, row) * (m_CellSize + m_Spacing);
        Place(children[i], offset, m_CellSize);
    }
}

}  // namespace engine
