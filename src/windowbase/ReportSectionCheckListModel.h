#pragma once
// The check list of report sections that the print and export dialogs show: one row per
// section of the user's choice for an item type (1 ingredient, 2 recipe, 3 person), its name,
// its id and whether it is ticked. The ticks are saved into that type's working choice alone.
//
// The recipe sections that compare with a profile (51 Bar Graph, 56 MyPlate) may stay ticked
// only for a recipe that has one: CheckProfileSections offers to choose one and unticks the
// first such row when the user does not.
#include <QAbstractListModel>
#include <QList>
#include <functional>

class CPreferences;
struct CReportSectionChoice;

namespace windowbase {

// How a recipe answers for its compare profile.
struct RecipeProfileCheck {
  // Whether the recipe has a profile to compare with.
  std::function<bool()> hasProfile;
  // Asks the user to choose one, with the text; true when a profile was chosen.
  std::function<bool(const QString& text)> askSelectProfile;
};

class CReportSectionCheckListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int kSectionIdRole = Qt::UserRole;

  explicit CReportSectionCheckListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // Rows from the working choice of the type in the preferences, in its order, leaving out the
  // sections `leaveOut` answers true for.
  void Fill(int itemType, const CPreferences& preferences,
            const std::function<bool(const CReportSectionChoice&)>& leaveOut = nullptr);
  int GetItemType() const { return m_itemType; }
  // No rows, for a list that its owner fills row by row (AddRow) for the type.
  void Clear(int itemType);
  // Appends a row; answers its index.
  int AddRow(const QString& name, int sectionId, bool checked);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int GetSectionId(int row) const;
  void SetSectionId(int row, int sectionId);
  bool IsChecked(int row) const;
  void SetChecked(int row, bool checked);
  void SetAllChecked(bool checked);
  bool IsAnyChecked() const;

  // Stores the ticks into the type's working choice: each row's section takes its tick; rows
  // whose section is not in the choice and sections without a row change nothing.
  void SaveChecked(CPreferences& preferences) const;
  // For each ticked row of 51 or 56 in order, while the recipe has no profile, asks once
  // ("You must select a profile to view the Bar Graph and/or the MyPlate report."); when none is
  // chosen the row is unticked and no further row is looked at.
  void CheckProfileSections(const RecipeProfileCheck& check);

 private:
  struct Row {
    int id = -1;
    QString name;
    bool checked = false;
  };
  int m_itemType = 0;
  QList<Row> m_rows;
};

}  // namespace windowbase
