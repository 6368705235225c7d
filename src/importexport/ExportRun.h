#pragma once
// The export run of a settings document: the command line's overrides, the selection (made
// again when the window's found nothing), the destination file, the heading row and the line
// or lines of each selected item, loaded a batch ahead and written through the writers. The
// document holds the settings, the selected items and the error log; the run holds what one
// run needs (the fields it has warned about) and nothing past its end.
#include <QString>
#include <set>
#include <utility>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "platform/ReplacementFile.h"

class CExportFile;
class CExportInterface;
class CIProgressDisplay;
class CLongVector;
class CRecipe;
class CVardolinDoc;
class CVDCommandLine;
class ExportFormatOptions;
class IExportLabel;
class ObjectKey;
namespace importexport {
class CExportPreload;
}  // namespace importexport

class CExportRun {
 public:
  explicit CExportRun(CVardolinDoc& document) : Doc(document) {}

  // With the command line of an unattended run, or null for an interactive one (its success
  // shown). The document's error log is open. A failure of the database (a connection lost or
  // refused, a database that cannot be read) stops the run with one "Fatal Error" line giving
  // its reason, and leaves the export file as it was; no exception leaves the run.
  void Run(const CVDCommandLine* commandLine, CIProgressDisplay* progress);

  // The overrides of an unattended export, in their order: the export file, the four dates
  // (each switches its date criterion on), the user code (which selects that one item), the key
  // file and the panel image folder; the error log's was applied before the log was opened
  // (CVardolinDoc::RunImportExport). Each empty value is skipped. When a date is
  // not a calendar date in month/day/year form (the command line's own check refuses it before
  // any run), a "Fatal Error" line goes to the log, nothing is applied, and the result is false:
  // the run must stop.
  bool ApplyOverrides(const CVDCommandLine& commandLine);
  // The customer mode's nutrient fields (0, 1, 17, 18, 22, 60, 2, 3, 6) appended to the fields,
  // each only when it is not listed yet.
  static void AddVintrellomarkFields(CLongVector& fields);
  // The heading of each selected field, qualified, joined by the separator; a field without a
  // heading adds nothing, not even a separator.
  QString BuildHeadingRow() const;
  // Writes the line or lines of one item: 0 done, 4 cancelled (the run stops), any other value
  // failed (logged; the run goes on).
  // A batch loaded ahead (null for none) holds the item's load.
  int ExportItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, importexport::CExportPreload* preload,
                 CExportFile& file, CIProgressDisplay* progress);
  // One line of the selected fields as the writer gives them; a field the writer does not serve
  // is left out with its separator.
  void WriteItemRow(CExportFile& file, CExportInterface& writer, const ExportFormatOptions& options);
  // The object type an export operation selects: 1 ingredients, 2 recipes, 3 persons.
  static int ExportObjectType(int exportOperation);

 private:
  int ExportIngredientLine(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                           importexport::CExportPreload* preload, CExportFile& file, ExportFormatOptions& options,
                           QString& message);
  int ExportRecipeLine(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, importexport::CExportPreload* preload,
                       CExportFile& file, ExportFormatOptions& options, QString& message);
  int ExportRecipeIngredientLines(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                  importexport::CExportPreload* preload, CExportFile& file,
                                  ExportFormatOptions& options, QString& message);
  int ExportPersonSummaryLine(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                              importexport::CExportPreload* preload, CExportFile& file, ExportFormatOptions& options,
                              QString& message);
  int ExportPersonDetailLines(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                              importexport::CExportPreload* preload, CExportFile& file, ExportFormatOptions& options,
                              QString& message, CIProgressDisplay* progress);
  // The run's selection, on its connection: made by an unattended run, and by an interactive one
  // whose window's selection found nothing. False when it stopped on a failure.
  bool SelectDuringRun(const daxLayer::ConnectionPtr& conn, bool unattended);
  // The lines of the selected items; true when the run was cancelled.
  bool WriteItems(const daxLayer::ConnectionPtr& conn, CExportFile& file, CIProgressDisplay* progress);
  // Writes the nutrition facts panel image of a recipe whose line names it (fieldKeys::PanelImageFile),
  // beside the file it replaces until the run's own file is in place; a failure is logged against
  // the recipe and the export goes on, as is a warning.
  void ExportPanelImageFile(CRecipe& recipe, CExportInterface& writer, const IExportLabel* label,
                            const ExportFormatOptions& options);
  // Draws the label's panel and saves it at the path of the line's field fieldKeys::PanelImageFile, at the export
  // resolution: at the panel's own size when the program sizes the label, else fitted into the
  // label's size in inches. False with the reason in message when it fails; true with a
  // warning in message when a stored size shrank the panel.
  bool ExportNutritionFactsBitmap(CExportInterface& writer, const IExportLabel* label,
                                  const ExportFormatOptions& options, QString& message, platform::ParkedFile& parked);
  // Logs, when the line holds the recipe's made allergen statement, which of tree nuts, fish and
  // crustacean shellfish it names without their food source (a warning each).
  void NoteAllergenSources(const CRecipe& recipe);
  // Logs once per run that the export writes nothing for a field key.
  void WarnUnservedField(int fieldKey);
  // The run's panel images go in place once its file is: each is put over its file (a failure
  // logged against its recipe), or, for a run that failed, dropped, the files of those names
  // keeping what they held, which a line says.
  void PutPanelImages();
  void DropPanelImages();

  CVardolinDoc& Doc;
  std::set<int> WarnedFields;
  // The panel images written so far, each beside the file it replaces, with its recipe's name.
  std::vector<std::pair<QString, platform::ParkedFile>> PanelImages;
};
