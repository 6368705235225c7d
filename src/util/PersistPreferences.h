#pragma once
// Preference rows: one text value per owner and preference name in UPreferences.
#include <QString>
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

void DeleteAllPreferences(const daxLayer::ConnectionPtr& conn, int ownerId);

}  // namespace CPersist
