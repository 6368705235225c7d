#pragma once
// The record of one detail row of a report while it is built: its keys, its cells and the
// texts that place it (person, day, meal, item, component). ReportCell is one cell: a text and
// the data type of the field it shows.
#include <QString>
#include <QVector>
#include <optional>

#include "database/PersistReportTables.h"

// The fields of an item's quantity and measure: a detail row shows the measure's abbreviation.
inline constexpr int kItemQuantityField = 12002;
inline constexpr int kItemMeasureField = 12003;

class ReportCell {
 public:
  ReportCell(const QString& text, int dataType) : Text(text), DataType(dataType) {}
  ReportCell(const ReportCell&) = default;
  ReportCell& operator=(const ReportCell&) = default;
  void Assign(const QString& text, int dataType) {
    Text = text;
    DataType = dataType;
  }
  QString GetText() const { return Text; }
  int GetDataType() const { return DataType; }

 private:
  QString Text;
  int DataType;
};

class ReportDetailsRow {
 public:
  explicit ReportDetailsRow(const CPersist::ReportRowKeys& keys) : Keys(keys) {}

  const CPersist::ReportRowKeys& GetKeys() const { return Keys; }
  void SetRowType(int type) { RowType = type; }
  std::optional<int> GetRowType() const { return RowType; }
  void SetRowOrder(int order) { RowOrder = order; }
  std::optional<int> GetRowOrder() const { return RowOrder; }
  void SetPerson(const QString& text) { Person = text; }
  QString GetPerson() const { return Person.value_or(QString()); }
  void SetDayName(const QString& text) { DayName = text; }
  QString GetDayName() const { return DayName.value_or(QString()); }
  void SetMeal(const QString& text) { Meal = text; }
  QString GetMeal() const { return Meal.value_or(QString()); }
  void SetItem(const QString& text) { Item = text; }
  QString GetItem() const { return Item.value_or(QString()); }
  void SetComponent(const QString& text) { Component = text; }
  QString GetComponent() const { return Component.value_or(QString()); }

  void AddCell(const ReportCell& cell) { Cells.push_back(cell); }
  ReportCell GetCell(int index) const { return Cells.at(index); }
  int GetCellCount() const { return static_cast<int>(Cells.size()); }

  // Writes the row to ReportDetails (the cells' texts, at most 160; what was never set stays
  // NULL) and then clears it.
  void Write(const daxLayer::ConnectionPtr& conn);
  // Drops the texts, the row type and order, and the cells; the keys stay.
  void Clear();

 private:
  CPersist::ReportRowKeys Keys;
  std::optional<int> RowType;
  std::optional<int> RowOrder;
  std::optional<QString> Person;
  std::optional<QString> DayName;
  std::optional<QString> Meal;
  std::optional<QString> Item;
  std::optional<QString> Component;
  QVector<ReportCell> Cells;
};
