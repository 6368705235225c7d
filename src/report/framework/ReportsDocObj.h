#pragma once
// What the reports groups need to know of one kind of document (persons or recipes): its
// object type, its table of built-in reports, its name, and the two preferences that keep the
// user's choice of shown reports.
#include <QString>
#include <memory>

#include "report/framework/MenuData.h"

class CPreferences;

namespace reportframework {

// An entry of a kind's table of built-in reports: its command and its caption.
struct BuiltInReport {
  int command;
  const char* caption;
};

class CReportsDocObj {
 public:
  // The preferences may be null: the selection texts then read empty and are not kept.
  explicit CReportsDocObj(CPreferences* preferences) : m_preferences(preferences) {}
  virtual ~CReportsDocObj() = default;

  virtual int GetObjectType() const = 0;
  virtual int GetBuiltInCount() const = 0;
  // A copy of the table entry (empty key, number = index); a default entry for a bad index.
  virtual CMenuData GetBuiltInEntry(int index) const = 0;
  virtual QString GetKindName() const = 0;
  virtual QString GetOriginalListText() const = 0;
  virtual void SetOriginalListText(const QString& text) = 0;
  virtual QString GetQornListText() const = 0;
  virtual void SetQornListText(const QString& text) = 0;

  // The doc object of the type (3 persons, 2 recipes), or null for another type.
  static std::unique_ptr<CReportsDocObj> Create(int objectType, CPreferences* preferences);

 protected:
  CPreferences* m_preferences;
};

}  // namespace reportframework
