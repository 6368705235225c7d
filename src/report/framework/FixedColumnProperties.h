#pragma once
// A column of fixed caption, width and alignment whose cells are made from the row alone: the
// shape most columns of the list families share. Base is the list's column base (which declares
// CreateItemProperties for its Row), Cell the column's cell class.
#include <QString>
#include <memory>

#include "report/framework/IColumnItemProperties.h"

template <class Base, class Cell, class Row>
class CFixedColumnProperties : public Base {
 public:
  CFixedColumnProperties(const char* caption, int width, int alignment)
      : m_caption(caption), m_width(width), m_alignment(alignment) {}
  QString GetCaption() const override { return QString::fromLatin1(m_caption); }
  int GetWidth() const override { return m_width; }
  int GetAlignment() const override { return m_alignment; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const Row& row) const override {
    return std::make_unique<Cell>(row);
  }

 private:
  const char* m_caption;
  int m_width;
  int m_alignment;
};
