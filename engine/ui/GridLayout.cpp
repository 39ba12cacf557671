/*
 * Arranges children in equal cells and reports the size such a grid needs. PreferredSize and
 * Arrange both take the columns from ColumnCount and round the rows up from them, so measuring and
 * placing follow the same grid. A flexible grid reads the node's current width, so its preferred
 * size depends on the width the node has when asked.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/BindHelpers.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<GridLayout>("GridLayout", [](GridLayout& l, FieldBinder& f) {
  LayoutGroup::BindGroupFields(l, f);
  f.Field("cellSize", l.cellSize);
  f.Field("spacing", l.spacing);
  BindEnum(f, "constraint", l.constraint, {"Flexible", "FixedColumnCount", "FixedRowCount"});
  f.Field("constraintCount", l.constraintCount);
});
}  // namespace

int GridLayout::ColumnCount(size_t childCount) const {
  int count = static_cast<int>(childCount);
  int columns = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount: columns = std::max(1, constraintCount); break;
    case Constraint::FixedRowCount: {
      int rows = std::max(1, constraintCount);
      // Rounds up, so that a remainder gets its own column: 7 children in 3 rows give (7 + 2) / 3
      // = 3.
      columns = std::max(1, (count + rows - 1) / rows);
      break;
    }
    case Constraint::Flexible: {
      float width = InnerSize().x;
      float step = cellSize.x + spacing.x;
      // The last column needs no spacing after it, so one spacing is added to the width: width
      // 320, cell 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding from losing a
      // column that just fits.
      columns = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : 1;
      columns = std::max(1, columns);
      break;
    }
  }
  // Capped at the number of children, so a single short row is aligned by its real width. The
  // result is at least 1 even for no children, which keeps the callers' divisions valid.
  return std::max(1, std::min(columns, std::max(count, 1)));
}

Vec2 GridLayout::PreferredSize() const {
  size_t count = LayoutChildren().size();
  Vec2 size{paddingLeft + paddingRight, paddingTop + paddingBottom};
  if (count == 0) return size;
  int columns = ColumnCount(count);
  int rows = static_cast<int>((count + columns - 1) / columns);
  size.x += columns * cellSize.x + (columns - 1) * spacing.x;
  size.y += rows * cellSize.y + (rows - 1) * spacing.y;
  return size;
}

void GridLayout::Arrange() {
  std::vector<Node*> children = LayoutChildren();
  if (children.empty()) return;
  int columns = ColumnCount(children.size());
  int rows = static_cast<int>((children.size() + columns - 1) / columns);
  Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  Vec2 inner = InnerSize();
  Vec2 share = AlignmentShare();
  // The free space is negative when the block is larger than the inner area; a centred block then
  // overhangs equally on both sides.
  Vec2 origin{paddingLeft + (inner.x - block.x) * share.x, paddingTop + (inner.y - block.y) * share.y};
  for (size_t i = 0; i < children.size(); ++i) {
    int column = static_cast<int>(i) % columns;
    int row = static_cast<int>(i) / columns;
    PlaceChild(children[i], {origin.x + column * (cellSize.x + spacing.x), origin.y + row * (cellSize.y + spacing.y)},
               cellSize);
  }
}

}  // namespace engine
