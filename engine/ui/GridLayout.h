#pragma once
// Places the active children in cells of cellSize, row by row from the upper left. The number
// of columns is fixed (FixedColumnCount), follows from a fixed number of rows (FixedRowCount) or
// is as many as fit the inner width (Flexible, at least one). The whole block of cells is
// aligned by childAlignment. Every child is sized to the cell.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayout : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  Vec2 PreferredSize() const override;
  int ColumnCount(size_t childCount) const;

 protected:
  void Arrange() override;
};

}  // namespace engine
