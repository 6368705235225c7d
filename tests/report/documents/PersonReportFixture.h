#pragma once
// What the person report tests share: a person report handler over headless grids whose
// sections the person report's factory makes by id, a document report view of it that prints, and the fixture person: three diet days
// with foods in meals, an exercise log of two days, and clinical entries.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

#include "app/PersonDoc.h"
#include "food/Foodlist.h"
#include "person/Exercise.h"
#include "person/Person.h"
#include "report/documents/PersonAnalysisReportSections.h"
#include "report/documents/PersonGridReportSections.h"
#include "report/documents/PersonReportSections.h"
#include "report/documents/PersonTextReportSections.h"
#include "report/framework/DocumentReportControlView.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ReportControlSection.h"
#include "report/framework/ReportGrid.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportPersonDocumentHandler.h"
#include "report/framework/ReportPrintInfo.h"
#include "report/framework/ReportSectionList.h"
#include "report/output/ReportTextFixture.h"
#include "settings/ReportSectionInfo.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "windowbase/ItemDialogs.h"

namespace personreporttest {

using reporttexttest::kGram;
using testsupport::Utc;

// The person report's handler as the person window has it, over headless grids. A test may
// make a section of its own for an id (sectionMaker); the factory makes the others.
class PersonReportHandler : public CDocumentReportHandler {
 public:
  explicit PersonReportHandler(IPrintReportView* view = nullptr) : CDocumentReportHandler(view) {}
  void Initialize(CTARQDocument* document) override { adaptor.SetDocument(document); }
  int GetReportKind() override { return reportdocuments::kPersonReportKind; }
  std::unique_ptr<CReportSection> CreateSection(int id) override {
    if (sectionMaker)
      if (std::unique_ptr<CReportSection> own = sectionMaker(this, id)) return own;
    return reportdocuments::CreatePersonReportSection(this, id);
  }
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int) override {
    return std::make_unique<reportframework::ReportGrid>();
  }
  CReportControlHandler* GetReportControlHandler() override { return this; }
  CReportDocumentHandler* GetReportDocumentHandler() override { return &adaptor; }
  CTARQDocument* GetDocument() override { return adaptor.GetDocument(); }

  CReportSection* Section(int id) { return GetReportSectionList().GetOrCreateSection(id, this); }
  CReportControlSection* GridSection(int id) { return dynamic_cast<CReportControlSection*>(Section(id)); }
  reportframework::IReportGrid& Grid(int id) { return *GridSection(id)->GetReportControl(); }
  // Builds the ids for a run on a page of the width (print units), as printing and export do.
  void Build(std::initializer_list<int> ids, int pageWidth = kPageWidth) {
    CLongVector chosen;
    for (const int id : ids) chosen.Add(id);
    reportframework::ReportPrintInfo info;
    GetReportSectionList().BuildSections(&info, this, QRect(0, 0, pageWidth, 1000), chosen);
  }
  // The section's plain text, tab-separated.
  QString Text(int id) {
    QString text;
    Section(id)->GetExportText(text, '\t');
    return text;
  }

  // A US Letter page less the default margins, at the default print scale.
  static constexpr int kPageWidth = 775;

  CReportPersonDocumentHandler adaptor;
  std::function<std::unique_ptr<CReportSection>(CDocumentReportHandler*, int)> sectionMaker;
};

// The person report's view: it prints the chosen person sections.
class PersonReportView : public CDocumentReportControlView {
 public:
  PersonReportView() : m_handler(this) {}
  CDocumentReportHandler* GetDocumentReportHandlerImpl() override { return &m_handler; }
  IDocumentReportHandler* GetDocumentReportHandler() override { return &m_handler; }
  int GetObjectType() override { return reportdocuments::kPersonReportKind; }
  PersonReportHandler& Handler() { return m_handler; }

 private:
  PersonReportHandler m_handler;
};

// The shown rows of a grid, cells joined by '|', children after their parents one '>' deeper.
inline QStringList Rows(reportframework::IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  QStringList rows;
  for (const reportframework::ReportVisibleRow& row : model.GetVisibleRows())
    rows << QString(row.depth, QLatin1Char('>')) + model.FormatRowText(*row.record, QLatin1Char('|'));
  return rows;
}

inline QStringList Captions(reportframework::IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  QStringList captions;
  for (int i = 0; i < model.GetColumnCount(); ++i) captions << model.GetColumn(i)->GetCaption();
  return captions;
}

// The food of the name in the list, days and meals searched; null when none is.
inline CFoodlistItem* FindFood(const CFoodlist& list, const QString& name) {
  for (int i = 0; i < list.GetItemCount(); ++i) {
    CFoodlistItem* item = list.GetItem(i);
    if (item->GetName() == name) return item;
    if (const CFoodlist* inner = item->GetFoodlist())
      if (CFoodlistItem* found = FindFood(*inner, name)) return found;
  }
  return nullptr;
}

// Keys of the fixture's diet and exercise days.
enum : int { kDay1 = 2100001, kDay2 = 2100002, kDay3 = 2100003, kExerciseDay1 = 2200001, kExerciseDay2 = 2200002 };

inline std::unique_ptr<CFoodlistItem> Meal(const QString& food, double grams, int mealType, int day) {
  return testsupport::MealFood(IngredientBuilder().Name(food).Basis(100).Build(), grams, kGram, mealType, day);
}

// An activity of the METs and minutes in the exercise day of the key, its activity loaded.
inline std::function<void(CPerson&)> Activity(int day, int key, const QString& name, double mets, int minutes) {
  return [=](CPerson& person) {
    CExerciseDayItemFactory factory;
    ObjectKey objectKey(key, 1, ObjActivity);
    std::unique_ptr<CExerciseListItem> entry = factory.AllocItem(objectKey);
    auto activity = std::make_unique<CActivity>(objectKey);
    activity->SetName(name);
    activity->SetMETs(mets);
    entry->SetObject(std::move(activity));
    entry->SetDuration(minutes);
    entry->SetParentKey(day);
    person.AddExerciseLogItem(entry);
  };
}

// Ann Lee: three diet days (the second left out of the analysis) with foods in meals.
inline testsupport::PersonBuilder Ann() {
  using namespace testsupport::mealtype;
  return testsupport::PersonBuilder()
      .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
      .Profile(testsupport::MakeProfile(30, 1, 60, 170.18, 1))
      .Day(kDay1, QStringLiteral("Day 1"), Utc(2011, 5, 14))
      .Day(kDay2, QStringLiteral("Day 2"), Utc(2011, 5, 15), false)
      .Day(kDay3, QStringLiteral("Day 3"), Utc(2011, 5, 16))
      .Food(Meal(QStringLiteral("Oats"), 40, Breakfast, kDay1))
      .Food(Meal(QStringLiteral("Apple"), 150, Lunch, kDay1))
      .Food(Meal(QStringLiteral("Rice"), 200, Dinner, kDay3));
}

// The item dialogs' slots emptied while it lives, so that a test scripts the ones it needs; put
// back after.
class EmptiedItemDialogs {
 public:
  EmptiedItemDialogs() : m_saved(windowbase::GetItemDialogs()) { windowbase::GetItemDialogs() = windowbase::ItemDialogs(); }
  ~EmptiedItemDialogs() { windowbase::GetItemDialogs() = m_saved; }
  EmptiedItemDialogs(const EmptiedItemDialogs&) = delete;
  EmptiedItemDialogs& operator=(const EmptiedItemDialogs&) = delete;

 private:
  windowbase::ItemDialogs m_saved;
};

// The application's environment of the report texts and the person report's choices.
class PersonReportEnvironment : public reporttexttest::ReportTextEnvironment {
 public:
  // Sets the user's chosen person sections, in order.
  void Choose(std::initializer_list<int> ids) {
    CReportSectionChoiceList list(reportdocuments::kPersonReportKind);
    for (const int id : ids) list.AddReportSectionChoice(CReportSectionChoice(id, true, QString::number(id)));
    Prefs().SetReportInfoList(reportdocuments::kPersonReportKind, true, list);
  }
};

}  // namespace personreporttest
