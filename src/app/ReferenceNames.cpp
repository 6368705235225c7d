/*
 * Lists, saves and deletes product and supplier names, choosing queries, loaders and texts by
 * m_kind. Reads go through the process-wide lists; writes go to the database and are followed by a
 * reload, which brings them into those lists. SaveName and AddFromPicker share Save, which shows
 * nothing and answers through a status that its caller turns into a message. Remove hands each
 * deletable key to RemoveUnused. A separate function at the end lists the yields a food lacks.
 */
#include "app/ReferenceNames.h"

#include "app/MaintenancePageServices.h"
#include "app/MaintenanceServices.h"
#include "app/NutrientMaintenance.h"
#include "app/TARQApp.h"
#include "database/DaxException.h"
#include "database/DaxLayer.h"
#include "database/PersistDelete.h"
#include "database/PersistItemsUsed.h"
#include "database/Transaction.h"
#include "food/BaseFoodInterface.h"
#include "food/BaseFoodProperty.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"

namespace {

// Save's status for a rename refused because the row is no longer what the list showed.
constexpr int kChangedSinceListed = 4;

int CountOf(CReferenceNames::Kind kind) {
  return kind == CReferenceNames::Products ? GetProductCount() : GetSupplierCount();
}

void RecordAt(CReferenceNames::Kind kind, int index, int& key, QString& name) {
  if (kind == CReferenceNames::Products) {
    const CProductInfo product = GetProductInfoAt(index);
    key = product.GetProductKey();
    name = product.GetProductName();
  } else {
    const CSupplierInfo supplier = GetSupplierInfoAt(index);
    key = supplier.GetSupplierKey();
    name = supplier.GetSupplierName();
  }
}

CErrorHandler* Handler() {
  CTARQApp* app = CTARQApp::GetApp();
  return app ? &app->GetErrorHandler() : nullptr;
}
}  // namespace

QString CReferenceNames::GetName(int key) const {
  return m_kind == Products ? GetProductInfo(key).GetProductName() : GetSupplierInfo(key).GetSupplierName();
}

int CReferenceNames::GetRecordKey(int key) const {
  return m_kind == Products ? GetProductInfo(key).GetProductKey() : GetSupplierInfo(key).GetSupplierKey();
}

QVector<int> CReferenceNames::ListKeys() const {
  // Key 0 is put in up front, with or without a name, and the loop passes over it so that it isn't
  // listed twice. Records 5 "Heinz", 0 and 7 without a name give {0, 5}.
  QVector<int> keys{0};
  for (int i = 0; i < CountOf(m_kind); ++i) {
    int key = 0;
    QString name;
    RecordAt(m_kind, i, key, name);
    if (key != 0 && !name.isEmpty()) keys << key;
  }
  return keys;
}

QVector<int> CReferenceNames::PickerKeys() const {
  QVector<int> keys;
  for (int i = 0; i < CountOf(m_kind); ++i) {
    int key = 0;
    QString name;
    RecordAt(m_kind, i, key, name);
    if (name.isEmpty()) continue;
    // Prepending puts key 0 first wherever the list holds it: named records in the order 5, 0, 9
    // give {0, 5, 9}. Without a name it has no row, unlike in ListKeys.
    if (key == 0)
      keys.prepend(key);
    else
      keys << key;
  }
  return keys;
}

// The comparison is case-sensitive, whereas Save looks for duplicates without regard to case:
// "heinz" does not find "Heinz" here and yet can't be saved beside it.
int CReferenceNames::FindRow(const QVector<int>& keys, const QString& name) const {
  for (int row = 0; row < keys.size(); ++row)
    if (GetName(keys[row]) == name) return row;
  return -1;
}

void CReferenceNames::ReportNoConnection(const QString& action) const { maintenance::ReportNoConnection(action); }

bool CReferenceNames::Reload() const {
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) {
    ReportNoConnection(QString());
    return false;
  }
  QString errorText;
  const bool loaded = m_kind == Products ? LoadProductList(conn, errorText) : LoadSupplierList(conn, errorText);
  if (!loaded) platform::ShowMessage(ReloadFailureText(), platform::PromptIcon::Error);
  return loaded;
}

// The application is tested first because Reload would report a missing one as a failed
// connection.
bool CReferenceNames::ReloadWhereConnected() const { return CTARQApp::GetApp() && Reload(); }

// Status carries the outcome: 0 saved and committed, -1 no connection, 1 a database exception,
// kChangedSinceListed a refusal, otherwise what SaveToDB returned. Callers must look at it before
// the returned key, which is not reset to -1 when SaveToDB fails.
int CReferenceNames::Save(int key, const QString& name, QString& errorText, int& status) const {
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) {
    status = -1;
    return -1;
  }
  try {
    daxLayer::CTransaction transaction(conn);
    // A rename from the list is proved against the name the list showed: the row still there,
    // holding that name. A row that is gone is not made again under its old key.
    if (key > 0) {
      const QString listed = GetName(key);
      auto rs = maintenance::ReadHeld(conn,
                                      m_kind == Products
                                          ? QStringLiteral("SELECT ProductName FROM ProductCode WHERE ProductKey = ?")
                                          : QStringLiteral("SELECT SupplierName FROM Supplier WHERE SupplierKey = ?"),
                                      {key});
      const QString what =
          QStringLiteral("%1 \"%2\"")
              .arg(m_kind == Products ? QStringLiteral("product") : QStringLiteral("supplier"), listed);
      // The end of the result is tested first, since there is no row to read when the record is
      // gone. The comparison is exact, so even a change of case made elsewhere refuses the rename.
      if (rs->IsEOF() || rs->Value(0).toString() != listed) {
        errorText = maintenance::ChangedSinceListedText(
            what, rs->IsEOF() ? QStringLiteral("removed it")
                              : QStringLiteral("renamed it to \"%1\"").arg(rs->Value(0).toString()));
        status = kChangedSinceListed;
        return -1;
      }
    }
    // Names are unique without regard to case: one that another user or program stored since
    // the list was loaded is named, not left to the database's refusal.
    auto same = daxLayer::ExecuteSQLwithResults(
        conn,
        m_kind == Products
            ? QStringLiteral("SELECT ProductName FROM ProductCode WHERE ci(ProductName) = ci(?) AND ProductKey <> ?")
            : QStringLiteral("SELECT SupplierName FROM Supplier WHERE ci(SupplierName) = ci(?) AND SupplierKey <> ?"),
        {name, key});
    // The query leaves out the record's own key so that it doesn't clash with itself: renaming
    // "heinz" to "Heinz" finds no other row and goes on.
    if (!same->IsEOF()) {
      // The three-argument arg() fills the places in one pass; chained calls could take a "%2"
      // inside a name for a place to fill.
      errorText = QStringLiteral(
                      "The %1 \"%2\" was not saved: the database already holds the %1 \"%3\". The list "
                      "now shows what the database holds.")
                      .arg(m_kind == Products ? QStringLiteral("product") : QStringLiteral("supplier"), name,
                           same->Value(0).toString());
      status = kChangedSinceListed;
      return -1;
    }
    int saved = key;
    if (m_kind == Products) {
      CProductInfo product(key, name);
      status = product.SaveToDB(conn, errorText);
      // The key is read back from the object, since a new record goes in as -1 and the caller
      // needs the key it was stored under.
      saved = product.GetProductKey();
    } else {
      CSupplierInfo supplier(key, name);
      status = supplier.SaveToDB(conn, errorText);
      saved = supplier.GetSupplierKey();
    }
    if (status == 0) transaction.Commit();
    return saved;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    status = 1;
    return -1;
  }
}

int CReferenceNames::SaveName(int key, const QString& name) const {
  // -1 and keys from 2,000,000 pass; 0, 1500 or -2 are turned back before a connection is opened.
  if (key != -1 && !IsUserAdded(key)) return -1;
  QString errorText;
  int status = 0;
  const int saved = Save(key, name, errorText, status);
  if (status == -1) {
    ReportNoConnection(QString());
    return -1;
  }
  if (status == kChangedSinceListed) {
    platform::ShowMessage(errorText, platform::PromptIcon::Warning);
    // Without the reload GetName would go on giving the old name, and a second try at the same
    // rename would be refused for the same reason.
    Reload();
    return -1;
  }
  if (status != 0) {
    // Shown whatever the code: a failed save never passes silently.
    if (CErrorHandler* handler = Handler()) {
      handler->AddDetails(errorText);
      handler->Show(1);
    }
    return -1;
  }
  // The row is committed by now, so its key is returned even if this reload fails; Reload shows
  // that failure itself.
  Reload();
  return saved;
}

// One connection serves all keys, but each deletion has its own transaction, so a failure on one
// key leaves earlier deletions in place. No keys means no connection and no reload.
int CReferenceNames::Remove(const QVector<int>& keys) const {
  if (keys.isEmpty()) return 0;
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) {
    ReportNoConnection(QString());
    return 0;
  }
  int deleted = 0;
  for (const int key : keys) {
    QString errorText;
    const int recordKey = GetRecordKey(key);
    bool failed = true;
    // Both keys are tested because a key missing from the loaded list finds record 0: 2,000,005
    // passes the first test, but its record key 0 fails the second.
    if (key > 1999999 && IsUserAdded(recordKey)) {
      failed = !RemoveUnused(conn, key, errorText);
    } else {
      errorText = GetName(key) + QStringLiteral(" was created by TARQ and can't be deleted");
    }
    if (failed && errorText.isEmpty()) continue;  // in use: said already
    if (failed)
      platform::ShowMessage(errorText, platform::PromptIcon::None);
    else
      ++deleted;
  }
  Reload();
  return deleted;
}

// False comes back in two forms, and Remove relies on the difference: an empty errorText means the
// user has already been told which items use the record, a filled one is still to be shown.
bool CReferenceNames::RemoveUnused(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) const {
  const QString name = GetName(key);
  try {
    // Asked and deleted in one transaction: no item is left naming a record that is gone.
    daxLayer::CTransaction transaction(conn);
    int count = 0;
    QStringList names;
    const int read = m_kind == Products ? CPersist::GetItemsNamingProduct(conn, count, names, key)
                                        : CPersist::GetItemsNamingSupplier(conn, count, names, key);
    if (read != 0) {
      errorText = QStringLiteral("\"%1\" was not deleted: the records using it could not be checked.").arg(name);
      return false;
    }
    if (count > 0) {
      platform::ShowMessage(maintenance::NutrientInUseMessage(name, count, names), platform::PromptIcon::Warning);
      errorText.clear();
      return false;
    }
    const int status = m_kind == Products ? CPersist::DeleteUserAddedProduct(conn, key, errorText)
                                          : CPersist::DeleteUserAddedSupplier(conn, key, errorText);
    if (status == 0) {
      transaction.Commit();
      return true;
    }
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
  }
  // Remove would take an empty text for a record in use and pass over it without a word, so a
  // failure that brought no text gets one.
  if (errorText.isEmpty()) errorText = QStringLiteral("\"%1\" was not deleted.").arg(name);
  return false;
}

bool CReferenceNames::AddFromPicker(const QString& name) const {
  QString errorText;
  int status = 0;
  Save(-1, name, errorText, status);
  if (status == -1) {
    ReportNoConnection(m_kind == Products ? QStringLiteral("add new product code.")
                                          : QStringLiteral("add new supplier."));
    return false;
  }
  // A name that already exists arrives here too, as kChangedSinceListed with the text from Save.
  // After the report control goes on to the reload, so true can follow a refused save.
  if (status != 0) {
    ErrorInfo failure;
    failure.Action = m_kind == Products ? QStringLiteral("Save product code.") : QStringLiteral("Save supplier.");
    failure.Reason = m_kind == Products ? QStringLiteral("to SaveProduct ") : QStringLiteral("to SaveSupplier ");
    failure.Details = errorText;
    failure.Status = status;
    if (CErrorHandler* handler = Handler()) handler->Report(failure);
  }
  return Reload();
}

QString CReferenceNames::ReloadFailureText() const {
  return m_kind == Products ? QStringLiteral("Failed to load product information from database")
                            : QStringLiteral("Failed to load supplier information from database");
}
QString CReferenceNames::NewCaption() const {
  return m_kind == Products ? QStringLiteral("New Product") : QStringLiteral("New Supplier");
}
QString CReferenceNames::EditCaption() const {
  return m_kind == Products ? QStringLiteral("Edit Product") : QStringLiteral("Edit Supplier");
}
QString CReferenceNames::DialogPrompt() const {
  return m_kind == Products ? QStringLiteral("Enter Product name and click OK.")
                            : QStringLiteral("Enter Supplier name and click OK.");
}
QString CReferenceNames::DialogRefusal() const {
  return m_kind == Products ? QStringLiteral("Error in product data") : QStringLiteral("Error in supplier data");
}
QString CReferenceNames::PageDescription() const {
  return m_kind == Products ? QStringLiteral(
                                  "Product names (Ex: Louis Rich, Yoplait, etc.) can be added to the database for "
                                  "association with a recipe or ingredient to simplify future searches. User added "
                                  "products appear in blue.")
                            : QStringLiteral(
                                  "Supplier names (Ex: ConAgra, Heinz, etc.) can be added to the database for "
                                  "association with a recipe or ingredient to simplify future searches. User added "
                                  "products appear in blue.");
}
QString CReferenceNames::PickerCaption() const {
  return m_kind == Products ? QStringLiteral("Select Product") : QStringLiteral("Select Supplier");
}

// With named yields 1, 2 and 3 in the list and a food whose properties use yield 2, the result is
// {1, 3}. A food without properties gets every named yield.
QVector<int> AvailableYieldKeys(const CBaseFoodInterface& food) {
  QVector<int> keys;
  for (int i = 0; i < GetYieldCount(); ++i) {
    const CYieldInfo yield = GetYieldInfoAt(i);
    if (yield.GetName().isEmpty()) continue;
    bool held = false;
    for (int p = 0; p < food.GetPropertyCount() && !held; ++p) {
      const CBaseFoodProperty* property = food.GetPropertyAt(p);
      held = property && property->GetYieldKey() == yield.GetKey();
    }
    if (!held) keys << yield.GetKey();
  }
  return keys;
}
