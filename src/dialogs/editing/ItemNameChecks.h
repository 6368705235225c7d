#pragma once
// The database checks of the item editors and the save-as dialogs: whether another item (of the
// same supplier and product) or another person already holds a name. They run on connections of
// the application; tests hand in their own. A check that fails is a database failure, never a
// free name.
#include <QString>
#include <functional>

namespace editing {

// 0 none, 2 found, 1 the check failed (errorText says why).
using ItemNameCheck = std::function<int(const QString& name, int supplierKey, int productKey, QString& errorText)>;
using PersonNameCheck = std::function<int(const QString& firstName, const QString& lastName, QString& errorText)>;

// The checks of the application's database.
ItemNameCheck DatabaseItemNameCheck();
PersonNameCheck DatabasePersonNameCheck();

// Shows a failed check through the application's error handler (its text in the details).
void ReportFailedNameCheck(const QString& errorText);

}  // namespace editing
