#pragma once
// Preference rows: one text value per owner and preference name in UPreferences. Numbers are
// stored as their decimal text (doubles with six decimals); unsigned values are written
// through the signed form, so all bits set reads "-1" and loads back as all bits set.
#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>

#include "database/DaxLayer.h"

namespace CPersist {

// 0 success (the row's value, or the default when there is no row; a NULL value reads as
// empty), 1 failure (errorText appended; a text keeps its value, a number becomes 0).
int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, QString& value,
                   QString& errorText, const QString& defaultValue);
int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, int& value,
                   QString& errorText, int defaultValue);
int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, uint32_t& value,
                   QString& errorText, uint32_t defaultValue);
int LoadPreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, double& value,
                   QString& errorText, double defaultValue);

// Replaces the row in one transaction. 0 success, 1 failure (errorText appended).
int SavePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, const QString& value,
                   QString& errorText);
int SavePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, int value,
                   QString& errorText);
int SavePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, double value,
                   QString& errorText);

// The value a load reads from a stored text.
void PreferenceValue(const QString& text, QString& value);
void PreferenceValue(const QString& text, int& value);
void PreferenceValue(const QString& text, uint32_t& value);
void PreferenceValue(const QString& text, double& value);
// The text a save stores for a value.
QString PreferenceText(const QString& value);
QString PreferenceText(int value);
QString PreferenceText(double value);

// The uncaught forms: failures leave as daxLayer::CAPIException.
void DeletePreference(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name);
void DeleteAllPreferences(const daxLayer::ConnectionPtr& conn, int ownerId);
// Every owner's rows but owner 0's (the database-wide ones).
void DeleteAllUserPreferences(const daxLayer::ConnectionPtr& conn);
// The text load and save without failure handling and without a transaction.
void ReadPreferenceRow(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, QString& value,
                       const QString& defaultValue);
void WritePreferenceRow(const daxLayer::ConnectionPtr& conn, int ownerId, const QString& name, const QString& value);
// The owner's stored texts by preference name, as a load reads them (a null QVariant where a row
// has no value), with one statement; a name stored more than once is left out.
QHash<QString, QVariant> ReadPreferenceRows(const daxLayer::ConnectionPtr& conn, int ownerId);

}  // namespace CPersist
