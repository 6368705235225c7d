/*
 * Loads, creates, renames and saves a person as a document. The person is held by the base
 * document and reached through a checked cast, so the methods here cope with a document that holds
 * none. Saving under a new name changes the open person in place, which is why a copy is kept
 * until the save has succeeded.
 */
#include "app/PersonDoc.h"

#include "app/DocumentChoices.h"
#include "app/TARQApp.h"
#include "person/DietLog.h"
#include "person/ExerciseList.h"
#include "person/Person.h"

QString CPersonDoc::GetSaveQuestionName() const { return QStringLiteral("Person: %1").arg(GetItemName()); }

std::unique_ptr<CBaseFoodInterface> CPersonDoc::LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                                         bool create, bool checkGroups, int& status) {
  std::unique_ptr<CPerson> person;
  status = CTARQApp::GetApp()->LoadPerson(conn, key, create, checkGroups, person, false);
  return person;
}

bool CPersonDoc::InitNewItem(bool) {
  const int result = DocumentChoices().EditNewItem(*this, -1);
  return result == kChoiceOk || result == kChoiceFinish;
}

int CPersonDoc::ShowSaveAsDialog(QString& newName, int, int, int& newKey) {
  CPerson* person = GetPerson();
  if (!person) return kChoiceCancel;
  QString first = person->GetFirstName();
  QString last = person->GetLastName();
  const int result = DocumentChoices().ShowPersonSaveAsDialog(first, last);
  if (result == kChoiceOk) {
    person->SetFirstName(first);
    person->SetLastName(last);
    // Composed after both setters, so it holds the names just entered. On any other answer the
    // person, newName and newKey stay untouched.
    newName = person->GetName(0);
    newKey = -1;
  }
  return result;
}

bool CPersonDoc::SaveAs() {
  CPerson* person = GetPerson();
  if (!person) return false;
  // Must be taken before the logs get new keys, since AssignNewKeys works on the open person's own
  // logs.
  std::unique_ptr<CBaseFoodInterface> copy = person->Clone();
  if (CPersonDietLog* log = person->GetDietLog()) log->AssignNewKeys();
  if (CExerciseLog* log = person->GetExerciseLog()) log->AssignNewKeys();
  if (CBaseFoodDocument::SaveAs()) return true;
  // The document now holds the copy, so pointers fetched earlier from GetPerson or GetDietLog must
  // be fetched again.
  if (copy) SetBaseFood(std::move(copy));
  return false;
}

CPerson* CPersonDoc::GetPerson() const { return dynamic_cast<CPerson*>(GetBaseFood()); }

CPersonDietLog* CPersonDoc::GetDietLog() const {
  CPerson* person = GetPerson();
  return person ? person->GetDietLog() : nullptr;
}
