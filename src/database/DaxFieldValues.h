#pragma once
// GetField's conversion of one value already read (the rules of DaxFields.h: NULL gives the
// default, a value of another type raises the mismatch naming column), for a reader of the layer
// that keeps a row's values itself (CTypedRows) and so reads by the same rules as a recordset.
#include <QAnyStringView>
#include <QString>
#include <QVariant>

namespace daxLayer {

void FieldFromValue(const QVariant& v, QAnyStringView column, int& value, int defaultValue);
void FieldFromValue(const QVariant& v, QAnyStringView column, short& value, short defaultValue);
void FieldFromValue(const QVariant& v, QAnyStringView column, double& value, double defaultValue);
void FieldFromValue(const QVariant& v, QAnyStringView column, bool& value, bool defaultValue);
void FieldFromValue(const QVariant& v, QAnyStringView column, QString& value, const QString& defaultValue);

}  // namespace daxLayer
