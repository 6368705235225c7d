#pragma once
// What the tests of the window program with the item families do as a user would: turn the
// families on in the user's settings (as the README says), and answer the next Open or Delete
// dialog through its own controls.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>

#include "app/AppTestSupport.h"
#include "dialogs/maintenance/FindControl.h"
#include "dialogs/maintenance/SelectBaseFoodDialog.h"
#include "platform/IniFile.h"
#include "shell/SelectBaseFoodTreeReportControl.h"

// Persons, recipes, ingredients and labels open in the framework frame from the next start on.
inline void TurnItemDocumentsOn(const AppFolders& folders) {
  QDir().mkpath(folders.UserFolder());
  platform::WriteProfileString(folders.UserIni(), QStringLiteral("Application"), QStringLiteral("DocumentKindFlags"),
                               QStringLiteral("15"));
}

// The Open (or Delete) dialog shows the item of the name, which is chosen.
inline void ChooseInNextDialog(const QString& name) {
  WhenShown<CSelectBaseFoodDialog>([name](CSelectBaseFoodDialog& dialog) {
    auto* search = dialog.findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    search->setText(name);
    dialog.OnSearch();
    ASSERT_GT(dialog.GetTreeControl()->GetRowCount(), 0) << name.toStdString();
    dialog.GetTreeControl()->SelectRow(0);
    dialog.OnOpen();
    // The delete dialog stays open after its deletion.
    if (dialog.isVisible()) static_cast<QDialog&>(dialog).reject();
  });
}
