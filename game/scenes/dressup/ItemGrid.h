// ItemGrid: the item panel of the dress-up scenes. One thumbnail per category, row and column in
// a table inside the panel; opening shows the current row of the current category, closing hides
// every thumbnail and the panel, paging wraps around the rows. Item n (row x columns + column) has
// the thumbnail folder + "small/" + n + ".png" and the full picture folder + n + ".png".
// Depends on the engine's sprites, Animations::getChildRect and Music (opening silences the
// scene). Knows nothing of category buttons or of where an item goes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"

class Music;

class ItemGrid {
public:
    ItemGrid() = default;
    // Hides the panel, gives it the z-order and fills it with the thumbnails of every folder
    // (ending in "/"), row and column, each at its column's point and the same z-order. A missing
    // panel leaves the thumbnails unplaced.
    ItemGrid(tulip::Node* panel, int zOrder, const std::vector<const char*>& folders, int rows,
             std::vector<tulip::Vec2> columns);

    static std::string thumbnailFile(const char* folder, int item);
    static std::string itemFile(const char* folder, int item);

    // The list of the current row: every thumbnail hidden, every effect stopped, the row shown
    // (the panel itself is shown by the caller).
    void open(Music& sound) const;
    // Hides every thumbnail and the panel.
    void close() const;
    // The row becomes current, wrapping around the rows.
    void setRow(int row);
    void setCategory(int category) { category_ = category; }

    // The item number of the first visible thumbnail of the current category under the point (in
    // the space of the panel's parent's parent), or -1. Only a shown panel offers items: the
    // thumbnails of a closed panel are out of sight.
    int itemAt(tulip::Vec2 p) const;
    // The child of the panel is shown and the point lies on it.
    bool shownAt(const tulip::Node* child, tulip::Vec2 p) const;

    tulip::Sprite* thumbnail(int category, int row, int column) const;
    tulip::Node* panel() const { return panel_; }
    int row() const { return row_; }
    int category() const { return category_; }
    int rows() const { return rows_; }
    int columns() const { return static_cast<int>(columns_.size()); }

private:
    // Hides every thumbnail; the panel stays as it is.
    void hideAll() const;
    // Shows the thumbnails of the current row of the current category.
    void showCurrentRow() const;

    tulip::Node* panel_ = nullptr;
    int rows_ = 0;
    std::vector<tulip::Vec2> columns_;
    // Flat: (category x rows + row) x columns + column.
    std::vector<tulip::Sprite*> thumbnails_;
    int row_ = 0;
    int category_ = 0;
};
