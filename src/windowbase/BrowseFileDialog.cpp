/*
 * Sets up a Qt file dialog from the program's own filter text, then keeps the detail view's
 * columns wide enough. The file model and the tree are looked up among the dialog's children, so
 * where Qt does not build them the fitting does nothing. The first show that finds the model
 * connects its signals, and later changes to the listing lead back to the same fit.
 */
#include "windowbase/BrowseFileDialog.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

CBrowseFileDialog::CBrowseFileDialog(bool openFile, const QString& defaultExtension, const QString& fileName,
                                     const QString& filter, QWidget* parent)
    : QFileDialog(parent) {
  setAcceptMode(openFile ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(openFile ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  setDefaultSuffix(defaultExtension);
  const QStringList filters = NameFiltersOf(filter);
  if (!filters.isEmpty()) setNameFilters(filters);
  if (!fileName.isEmpty()) selectFile(fileName);
  setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
}

void CBrowseFileDialog::showEvent(QShowEvent* event) {
  QFileDialog::showEvent(event);
  // The dialog sizes its columns for sample texts in its font before it is polished; the files
  // of a folder (read in the background) show what the columns really hold.
  if (!m_fitting) {
    if (auto* files = findChild<QFileSystemModel*>()) {
      m_fitting = true;
      const auto fitSoon = [this] {
        // A folder can raise many signals in a row; the zero timer folds them into one fit when
        // the event loop runs again. With the dialog as its context, a waiting fit is dropped if
        // the dialog goes.
        if (m_fitPending) return;
        m_fitPending = true;
        QTimer::singleShot(0, this, [this] {
          m_fitPending = false;
          FitDetailColumns();
        });
      };
      connect(files, &QFileSystemModel::directoryLoaded, this, fitSoon);
      connect(files, &QFileSystemModel::rowsInserted, this, fitSoon);
    }
  }
  FitDetailColumns();
}

void CBrowseFileDialog::FitDetailColumns() {
  auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!tree || !tree->model()) return;
  QHeaderView* header = tree->header();
  // sizeHintForColumn is public in the base class but protected in QTreeView, hence the base
  // pointer.
  const QAbstractItemView* view = tree;
  int wanted = 0;
  for (int i = 1; i < header->count(); ++i) {
    if (header->isSectionHidden(i)) continue;
    const int width = std::max(header->sectionSizeHint(i), view->sizeHintForColumn(i));
    // Columns only widen here, so a wider one set by the user stays.
    if (width > header->sectionSize(i)) header->resizeSection(i, width);
    wanted += header->sectionSize(i);
  }
  // The name keeps the room left, and at least its own texts' width (then the view scrolls).
  const int room = tree->viewport()->width() - wanted;
  const int name = std::max(header->sectionSizeHint(0), view->sizeHintForColumn(0));
  // With room 250, a name column of 400 and texts needing 300, the column shrinks to 300 and the
  // view scrolls; the inner min keeps this step from ever widening it.
  if (room > 0 && header->sectionSize(0) > room)
    header->resizeSection(0, std::max(room, std::min(name, header->sectionSize(0))));
}

QStringList CBrowseFileDialog::NameFiltersOf(const QString& filter) {
  const QStringList pieces = filter.split(QLatin1Char('|'));
  QStringList filters;
  // Pieces go in pairs of name and patterns: "Text Files|*.txt;*.csv||" gives "Text Files (*.txt
  // *.csv)".
  for (int i = 0; i + 1 < pieces.size(); i += 2) {
    const QString name = pieces[i].trimmed();
    if (name.isEmpty()) break;  // the closing "||"
    QString patterns = pieces[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << (name.endsWith(QLatin1Char(')')) ? name : name + QStringLiteral(" (") + patterns.trimmed() + u')');
  }
  return filters;
}

QString CBrowseFileDialog::GetPathName() const {
  // The dialog can report a selection before the user accepts, so the result is checked as well.
  const QStringList files = selectedFiles();
  return result() == QDialog::Accepted && !files.isEmpty() ? files.front() : QString();
}
