#pragma once
// The sheet that edits one item (person, recipe or ingredient). It never loads or saves: it holds
// the item it was given (not owned) and its pages read and write that item through it. Whoever
// opens it decides whether the item is a working copy or the document's own.
#include <QColor>
#include <functional>

#include "windowbase/TARQPropertySheet.h"

class CBaseFoodInterface;
class CQuantityMeasure;
class CTARQPropertyPage;

class CBaseFoodPropertySheet : public CTARQPropertySheet {
  Q_OBJECT
 public:
  CBaseFoodPropertySheet(CBaseFoodInterface* item, const QString& caption, SheetMode mode, QWidget* parent = nullptr,
                         int firstPage = 0);

  CBaseFoodInterface* GetItem() const { return m_item; }
  // The colour of the page frame; each item type has its own.
  virtual QColor GetSheetColor() const { return QColor(147, 30, 49); }
  QColor GetFrameColor() const override { return GetSheetColor(); }
  // The amount for which the sheet's values are shown: 1.0 of measure key 99 here.
  virtual void GetDefaultAmount(CQuantityMeasure& amount) const;

  // The item sheet a page sits in; null for a page outside one.
  static CBaseFoodPropertySheet* Of(const CTARQPropertyPage& page);

  // Who hears of an edit made on a page (the document view that embeds the sheet marks its
  // document modified); none for a modal sheet.
  void SetItemChangedNotice(std::function<void()> notice) { m_changedNotice = std::move(notice); }
  // A page changed the item: the page is marked changed and, outside a wizard, the sheet's
  // notice is given.
  static void PageChanged(CTARQPropertyPage& page);

 private:
  CBaseFoodInterface* m_item;
  std::function<void()> m_changedNotice;
};
