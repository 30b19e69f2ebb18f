/*
 * Builds a flat table of thumbnails once and afterwards only switches their visibility. The
 * constructor fills the table by folder, then row, then column, which is the order thumbnail()
 * computes its index in, so each folder's position in the list is its category number. Changing
 * the row or category leaves the display as it was until open() hides the old row and shows the
 * new one. Hit tests combine the current category with that visibility.
 */
#include "game/scenes/dressup/ItemGrid.h"

#include <utility>

#include "game/common/Animations.h"
#include "game/common/Music.h"

ItemGrid::ItemGrid(tulip::Node* panel, int zOrder, const std::vector<const char*>& folders, int rows,
                   std::vector<tulip::Vec2> columns)
    : panel_(panel), rows_(rows), columns_(std::move(columns)) {
    if (panel_) {
        panel_->setVisible(false);
        panel_->setLocalZOrder(zOrder);
    }
    for (const char* folder : folders) {
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < this->columns(); ++column) {
                // With 3 columns, row 1 and column 2 give item 1 x 3 + 2 = 5; numbering restarts
                // at 0 in each folder.
                auto picture = tulip::Sprite::create(thumbnailFile(folder, row * this->columns() + column));
                picture->setPosition(columns_[column]);
                if (panel_) panel_->addChild(picture, zOrder);
                thumbnails_.push_back(picture.get());
            }
        }
    }
}

std::string ItemGrid::thumbnailFile(const char* folder, int item) {
    return std::string(folder) + "small/" + std::to_string(item) + ".png";
}

std::string ItemGrid::itemFile(const char* folder, int item) {
    return std::string(folder) + std::to_string(item) + ".png";
}

void ItemGrid::hideAll() const {
    for (tulip::Sprite* picture : thumbnails_) picture->setVisible(false);
}

void ItemGrid::showCurrentRow() const {
    for (int column = 0; column < columns(); ++column)
        if (tulip::Sprite* picture = thumbnail(category_, row_, column)) picture->setVisible(true);
}

void ItemGrid::open(Music& sound) const {
    hideAll();
    sound.stopAllEffect();
    showCurrentRow();
}

void ItemGrid::close() const {
    hideAll();
    if (panel_) panel_->setVisible(false);
}

void ItemGrid::setRow(int row) {
    if (rows_ <= 0) return;
    // A remainder keeps the sign of a negative row, hence the second step: with 4 rows, -1 becomes
    // -1 + 4 = 3, and 4 becomes 0.
    row_ = ((row % rows_) + rows_) % rows_;
}

int ItemGrid::itemAt(tulip::Vec2 p) const {
    if (!panel_ || !panel_->isVisible()) return -1;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns(); ++column) {
            tulip::Sprite* picture = thumbnail(category_, row, column);
            // Every row lies on the same column points, so without the visibility test a hidden
            // row would answer first.
            if (picture && picture->isVisible() && Animations::getChildRect(panel_, picture).containsPoint(p))
                return row * columns() + column;
        }
    }
    return -1;
}

bool ItemGrid::shownAt(const tulip::Node* child, tulip::Vec2 p) const {
    return panel_ && child && panel_->isVisible() && child->isVisible() &&
           Animations::getChildRect(panel_, child).containsPoint(p);
}

tulip::Sprite* ItemGrid::thumbnail(int category, int row, int column) const {
    // Row and column need their own bounds because one too large would still land on a neighbour's
    // picture; a category too large is caught by the table size below.
    if (category < 0 || row < 0 || column < 0 || row >= rows_ || column >= columns()) return nullptr;
    size_t index = (static_cast<size_t>(category) * rows_ + row) * columns() + column;
    return index < thumbnails_.size() ? thumbnails_[index] : nullptr;
}
