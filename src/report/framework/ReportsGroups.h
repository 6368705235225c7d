#pragma once
// The two reports groups of one kind: the built-in reports and the additional ones.
#include "report/framework/ReportsOriginalGroup.h"
#include "report/framework/ReportsQornGroup.h"

namespace reportframework {

class CReportsGroups {
 public:
  CReportsGroups(int objectType, CPreferences* preferences)
      : m_original(objectType, preferences), m_qorn(objectType, preferences) {}
  virtual ~CReportsGroups() = default;

  // Builds both groups and loads each one's selection text from the preferences.
  void Initialize();
  CReportsOriginalGroup& GetOriginalGroup() { return m_original; }
  CReportsQornGroup& GetQornGroup() { return m_qorn; }
  void CopyFrom(const CReportsGroups& other);
  void SaveOriginalSelection() { m_original.SaveSelection(); }
  void SaveQornSelection() { m_qorn.SaveSelection(); }

 private:
  CReportsOriginalGroup m_original;
  CReportsQornGroup m_qorn;
};

}  // namespace reportframework
