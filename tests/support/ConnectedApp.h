#pragma once
// The program's application connected to a test database with fresh preferences, its progress
// displays recording the titles they are opened with.
#include <QString>
#include <QStringList>
#include <memory>

#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "support/RecordingProgress.h"

// The preferences the application now holds, for the test to adjust; null when it could not
// connect. The titles must outlive the application's use of its progress displays.
inline CVDPreferences* ConnectRecordingApp(CVardolinApp& app, const QString& connectionText, QStringList& titles) {
  auto preferences = std::make_unique<CVDPreferences>();
  CVDPreferences* prefs = preferences.get();
  app.SetPreferences(std::move(preferences));
  if (!app.ConnectWithConnectionString(connectionText, false)) return nullptr;
  app.GetProgressHolder().SetFactory([&titles](const QString& title) {
    titles << title;
    return std::make_unique<RecordingProgress>();
  });
  return prefs;
}
