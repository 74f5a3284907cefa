#pragma once
// Children in a grid of equal cells, filled row by row from the upper left; the column count
// fits the width, or is fixed, or follows from a fixed row count.
#include "engine/core/UIChanges.h"
#include "engine/data/EnumTraits.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
public:
    const Vec2& cellSize() const { return m_CellSize; }
    void SetCellSize(const Vec2& s) {
        m_CellSize = s;
        NoteUIChange(this);
    }
    const Vec2& spacing() const { return m_Spacing; }
    void SetSpacing(const Vec2& s) {
        m_Spacing = s;
        NoteUIChange(this);
    }
    void SetConstraint(GridConstraint c, int count) {
        m_Constraint = c;
        m_ConstraintCount = count;
        NoteUIChange(this);
    }
    // Columns for a number of children in a rect.
    int Columns(size_t childCount, const Rect& ownRect) const;

    void ApplyLayout(const Rect& ownRect) override;
    void Fields(FieldVisitor& f) override;

private:
    Vec2 m_CellSize{100.f};
    Vec2 m_Spacing{0.f};
    GridConstraint m_Constraint = GridConstraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace engine

ENGINE_ENUM(engine::GridConstraint, Flexible, FixedColumnCount, FixedRowCount)
