// The export operations of the export run: one item loaded and written as the document's
// ExportOperation says, through the writers.
#include <memory>

#include "database/DaxConnection.h"
#include "database/QuickUnit.h"
#include "database/StartupReads.h"
#include "food/AllergenStatement.h"
#include "food/BaseFoodInterface.h"
#include "food/ItemFactory.h"
#include "food/ObjectTypes.h"
#include "food/Recipe.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportFile.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportLabel.h"
#include "importexport/ExportPreload.h"
#include "importexport/ExportRun.h"
#include "importexport/ExportWriters.h"
#include "importexport/VardolinDoc.h"
#include "label/LabelInterface.h"
#include "label/PanelImages.h"
#include "person/Person.h"
#include "reference/FieldInfo.h"
#include "reference/ReferenceLookups.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/GroupKeys.h"
#include "util/ProgressDisplay.h"

using importexport::CExportPreload;
using importexport::GetDocumentHost;

namespace {

// The warning an operation logs when the load of its item was cancelled.
QString CancelledText(int operation) {
  switch (operation) {
    case ExportIngredient:
      return QStringLiteral("Warning - Export of ingredient fields was canceled.");
    case ExportRecipeAnalysis:
      return QStringLiteral("Warning - Export of recipe fields was canceled.");
    case ExportRecipeLabelRoundedAnalysis:
      return QStringLiteral("Warning - Export of recipe label fields was canceled.");
    case ExportRecipeIngredients:
      return QStringLiteral("Warning - Export of recipe ingredients fields was canceled.");
    case ExportPersonSummary:
      return QStringLiteral("Warning - Export of person summary fields was canceled.");
    default:
      return QStringLiteral("Warning - Export of person detail fields was canceled.");
  }
}

// Loads the item of the key as the given object type. The status is the loader's: 0 with the
// item; 1 when it could not be loaded; 4 when its load was cancelled. A failure sets the
// message (with the loader's reason, so that the log says why).
template <class Item>
int LoadExportItem(int objectType, int operation, const ObjectKey& key, const daxLayer::ConnectionPtr& conn,
                   CExportPreload* preload, std::unique_ptr<Item>& item, QString& message) {
  const ObjectKey typed(key.GetKey(), key.GetYieldKey(), objectType);
  std::unique_ptr<CBaseFoodInterface> loaded;
  QString reason;
  // The run's read transaction holds the item's reads under one savepoint instead of one per
  // load function (two round trips each on PostgreSQL). Only a failed statement makes that
  // differ, as it spoils the rest of the transaction there: such a load is read again the
  // careful way for its own outcome; any other outcome (an item that is gone) stands. A batch
  // loaded ahead by the run holds the item's outcome already. A load the database failed under
  // or refused a statement of failed for the database's reason, which every later item meets as
  // well: the run stops with it, and its file is left as it was.
  int status = FactoryDone;
  if (!preload || !preload->Take(key, objectType, status, loaded, reason))
    daxLayer::NeedRead(conn, QStringLiteral("the item %1").arg(key.GetKey()), {}, [&](QString&) {
      daxLayer::RunQuickOrCareful(
          conn,
          [&] {
            status = GetDocumentHost().LoadStoredItem(conn, typed, loaded, reason);
            return true;
          },
          [&] {
            loaded.reset();
            reason.clear();
            status = GetDocumentHost().LoadStoredItem(conn, typed, loaded, reason);
            return 0;
          });
      return true;
    });
  if (status == FactoryDone && loaded) {
    if (auto* cast = dynamic_cast<Item*>(loaded.get())) {
      (void)loaded.release();
      item.reset(cast);
      return 0;
    }
  }
  if (status == FactoryCancelled) {
    message = CancelledText(operation);
    return 4;
  }
  // Any other load that failed leaves no item: the failure is this item's, and the run goes on.
  message = QStringLiteral("Error - Record failed to load: ") + QString::number(key.GetKey());
  reason = reason.trimmed();
  if (!reason.isEmpty()) message += QStringLiteral(" (") + reason + QLatin1Char(')');
  return 1;
}

}  // namespace

int CExportRun::ExportObjectType(int exportOperation) {
  switch (exportOperation) {
    case ExportIngredient:
      return ObjIngredient;
    case ExportRecipeAnalysis:
    case ExportRecipeLabelRoundedAnalysis:
    case ExportRecipeIngredients:
      return ObjRecipe;
    case ExportPersonSummary:
    case ExportPersonDetail:
      return ObjPerson;
    default:
      return 0;
  }
}

int CExportRun::ExportItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, CExportPreload* preload,
                           CExportFile& file, CIProgressDisplay* progress) {
  const QChar qualifier = Doc.GetQualifierCharacter();
  std::unique_ptr<ExportFormatOptions> options = BuildExportFormatOptions(
      Doc.GetSeparatorCharacter(), qualifier, GetDocumentHost().GetRemoveNewLineFromText(), Doc.GetDecimalPlaces(),
      ExportPanelImage{Doc.ResolvePath(Doc.GetNutritionFactsFolder()), Doc.GetNutritionFactsSuffix(),
                       Doc.GetNutritionFactsFileType()});
  QString message;
  int result = 0;
  switch (Doc.GetOperation()) {
    case ExportIngredient:
      result = ExportIngredientLine(conn, key, preload, file, *options, message);
      break;
    case ExportRecipeAnalysis:
    case ExportRecipeLabelRoundedAnalysis:
      result = ExportRecipeLine(conn, key, preload, file, *options, message);
      break;
    case ExportRecipeIngredients:
      result = ExportRecipeIngredientLines(conn, key, preload, file, *options, message);
      break;
    case ExportPersonSummary:
      result = ExportPersonSummaryLine(conn, key, preload, file, *options, message);
      break;
    case ExportPersonDetail:
      result = ExportPersonDetailLines(conn, key, preload, file, *options, message, progress);
      break;
    default:
      break;
  }
  if (conn) {
    // Once the database itself failed (the connection gone, a file that cannot be read or is
    // damaged), or SQLite has ended the run's transaction, every later item would fail the same
    // way, and an item read after it may lack what could not be read: the run stops and names
    // the reason once (CExportRun::Run), rather than a line against each item that did nothing
    // wrong.
    if (conn->DatabaseFailed()) throw daxLayer::CAPIException(conn->DatabaseFailureText());
    if (result != 0 && result != 4 && conn->TransactionLost()) throw daxLayer::CAPIException(message);
  }
  if (result != 0 && !message.isEmpty()) Doc.GetErrorLog().WriteLine(message, result == 4 ? 0 : 1);
  return result;
}

bool CExportRun::ExportNutritionFactsBitmap(CExportInterface& writer, const IExportLabel* exportLabel,
                                            const ExportFormatOptions& options, QString& message,
                                            platform::ParkedFile& parked) {
  QString path;
  CVDFieldInfo info;
  writer.FieldText(fieldKeys::PanelImageFile, path, info);
  path = options.UnquoteText(path);
  CLabelInterface* labelInterface = exportLabel ? exportLabel->GetLabelInterface() : nullptr;
  // Without a label object (the program installed no label maker) or without the drawing of
  // panels (none installed) no panel can be drawn: the row names a file that was never
  // written, which the log must say.
  label::IPanelImages* images = label::GetPanelImages();
  if (!labelInterface || !images) {
    message = label::kPanelGenerateFailed + label::kPanelNotExported + path;
    return false;
  }
  const CPreferences& prefs = util::Preferences();
  return images->WriteImageFile(*labelInterface, path, prefs.HorizontalExportResolution, prefs.VerticalExportResolution,
                                message, parked);
}

void CExportRun::ExportPanelImageFile(CRecipe& recipe, CExportInterface& writer, const IExportLabel* label,
                                      const ExportFormatOptions& options) {
  QString message;
  platform::ParkedFile parked;
  const bool written = ExportNutritionFactsBitmap(writer, label, options, message, parked);
  if (written && parked.IsParked()) PanelImages.emplace_back(recipe.GetName(), std::move(parked));
  if (message.isEmpty()) return;
  const QString text = recipe.GetName() + QStringLiteral(" : ") + message;
  if (written) {
    Doc.GetErrorLog().WriteLine(text, 0);  // a warning: the image was written
    return;
  }
  Doc.SetLastMessage(text, 48);
  Doc.GetErrorLog().WriteLine(text, 1);
}

void CExportRun::NoteAllergenSources(const CRecipe& recipe) {
  const CLongVector& fields = Doc.GetSelectedFields();
  bool statement = false;
  for (int language = 1; language <= 3; ++language)
    statement = statement || fields.Contains(GetAllergenStatementFieldKey(language));
  if (!statement || recipe.GetUseStaticAllergenStmt()) return;
  for (const QString& line : CAllergenStatement(recipe).GetSourceNotices(recipe.GetName()))
    Doc.GetErrorLog().WriteLine(line, 0);  // a warning: the line is written, naming the allergen
}

void CExportRun::WarnUnservedField(int fieldKey) {
  if (!WarnedFields.insert(fieldKey).second) return;
  Doc.GetErrorLog().WriteLine(
      QStringLiteral("Warning - Field %1 is not written by this export; its column is left out.").arg(fieldKey), 0);
}

void CExportRun::WriteItemRow(CExportFile& file, CExportInterface& writer, const ExportFormatOptions& options) {
  const QString separator = options.GetSeparatorText();
  QString line;
  QString text;
  CVDFieldInfo info;
  const CLongVector& fields = Doc.GetSelectedFields();
  const int count = fields.GetCount();
  for (int i = 0; i < count; ++i) {
    const int key = fields.GetAt(i);
    if (!writer.FieldText(key, text, info)) {
      WarnUnservedField(key);
      continue;
    }
    // The allergen statements keep the "|" between the "Contains" and the "May also contain"
    // statement, as the import reads them back; in a field qualified by "|" it is doubled, as
    // every qualifier inside a qualified field is.
    line += text;
    if (i != count - 1) line += separator;
  }
  file.WriteTextLine(line);
}

int CExportRun::ExportIngredientLine(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, CExportPreload* preload,
                                     CExportFile& file, ExportFormatOptions& options, QString& message) {
  std::unique_ptr<CBaseFoodInterface> ingredient;
  const int status = LoadExportItem(ObjIngredient, Doc.GetOperation(), key, conn, preload, ingredient, message);
  if (status != 0) return status;
  CExportIngredientToASCII writer(ingredient.get(), &options);
  WriteItemRow(file, writer, options);
  return 0;
}

int CExportRun::ExportRecipeLine(const daxLayer::ConnectionPtr& conn, const ObjectKey& key, CExportPreload* preload,
                                 CExportFile& file, ExportFormatOptions& options, QString& message) {
  const int operation = Doc.GetOperation();
  std::unique_ptr<CRecipe> recipe;
  const int status = LoadExportItem(ObjRecipe, operation, key, conn, preload, recipe, message);
  if (status != 0) return status;
  std::unique_ptr<IExportLabel> label;
  if (operation == ExportRecipeLabelRoundedAnalysis) {
    label = CreateExportLabel(*recipe);
    // A program with label objects skips a recipe they make no label for; one without them
    // writes the label's fields empty.
    if (!label && HasExportLabelMaker()) return 0;
  }
  CExportRecipeAnalysisToASCII writer(recipe.get(), label.get(), &options);
  WriteItemRow(file, writer, options);
  NoteAllergenSources(*recipe);
  if (Doc.WritesPanelImages()) ExportPanelImageFile(*recipe, writer, label.get(), options);
  return 0;
}

int CExportRun::ExportRecipeIngredientLines(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                            CExportPreload* preload, CExportFile& file, ExportFormatOptions& options,
                                            QString& message) {
  std::unique_ptr<CRecipe> recipe;
  const int status = LoadExportItem(ObjRecipe, Doc.GetOperation(), key, conn, preload, recipe, message);
  if (status != 0) return status;
  std::unique_ptr<IExportLabel> label = CreateExportLabel(*recipe);
  if (!label && HasExportLabelMaker()) return 0;
  const bool customerMode = GetDocumentHost().GetVintrellomarkMode();
  if (customerMode) options.SetDecimalPlaces(1);
  CExportRecipeAnalysisToASCII recipeWriter(recipe.get(), label.get(), &options);
  const QString separator = options.GetSeparatorText();
  const CLongVector& fields = Doc.GetSelectedFields();
  const int count = fields.GetCount();
  // Fields that name a line's food by a code (key, maker's code, user code) and give neither its
  // yield nor its name ("<name> (<yield's name>)") write a line of a further yield as one that
  // reads back at yield 1, other figures: such a recipe is not written, and the line is named.
  const auto selected = [&](int field) {
    for (int i = 0; i < count; ++i)
      if (fields.GetAt(i) == field) return true;
    return false;
  };
  constexpr int kLineName = 12000, kLineKey = 12001, kLineMakersCode = 12005, kLineUserCode = 12006, kLineYield = 12012;
  if ((selected(kLineKey) || selected(kLineMakersCode) || selected(kLineUserCode)) && !selected(kLineName) &&
      !selected(kLineYield)) {
    QStringList lines;
    for (int index = 0; index < recipe->GetItemCount(); ++index) {
      const CFoodlistItem* item = recipe->GetItem(index);
      if (!item || item->GetYieldKey() <= 1) continue;
      lines << QStringLiteral("%1 at the yield %2 (%3)")
                   .arg(item->GetName())
                   .arg(item->GetYieldKey())
                   .arg(GetYieldInfo(item->GetYieldKey()).GetName());
    }
    if (!lines.isEmpty()) {
      message = QStringLiteral("%1: not written: its line%2 of %3 would be read back at the yield 1, as the export's "
                               "fields give neither \"%4\" nor \"%5\"; add either to write it.")
                    .arg(recipe->GetName(), lines.size() > 1 ? QStringLiteral("s") : QString(),
                         lines.join(QStringLiteral(", ")), GetFieldInfo(kLineYield).GetFieldDesc(),
                         GetFieldInfo(kLineName).GetFieldDesc());
      return 1;
    }
  }
  QString text;
  CVDFieldInfo info;
  for (int index = 0; index < recipe->GetItemCount(); ++index) {
    CFoodlistItem* item = recipe->GetItem(index);
    if (!item) continue;
    CExportRecipeItem itemWriter(item, &options);
    QString line;
    for (int i = 0; i < count; ++i) {
      const int fieldKey = fields.GetAt(i);
      // Nutrients are the recipe's on every line, or in the customer mode each item's own.
      const bool askRecipe = !(customerMode && IsNutrientFieldKey(fieldKey));
      if (!askRecipe || !recipeWriter.FieldText(fieldKey, text, info)) {
        if (!itemWriter.FieldText(fieldKey, text, info)) WarnUnservedField(fieldKey);
      }
      line += text;
      if (i != count - 1) line += separator;
    }
    if (count > 0) file.WriteTextLine(line);
  }
  NoteAllergenSources(*recipe);
  return 0;
}

int CExportRun::ExportPersonSummaryLine(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                        CExportPreload* preload, CExportFile& file, ExportFormatOptions& options,
                                        QString& message) {
  std::unique_ptr<CPerson> person;
  const int status = LoadExportItem(ObjPerson, Doc.GetOperation(), key, conn, preload, person, message);
  if (status != 0) return status;
  CExportPersonAnalysisToASCII writer(person.get(), &options);
  WriteItemRow(file, writer, options);
  return 0;
}

int CExportRun::ExportPersonDetailLines(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                        CExportPreload* preload, CExportFile& file, ExportFormatOptions& options,
                                        QString& message, CIProgressDisplay* progress) {
  std::unique_ptr<CPerson> person;
  const int status = LoadExportItem(ObjPerson, Doc.GetOperation(), key, conn, preload, person, message);
  if (status != 0) return status;
  CExportPersonAnalysisToASCII personWriter(person.get(), &options);
  const QString separator = options.GetSeparatorText();
  const CLongVector& fields = Doc.GetSelectedFields();
  const int count = fields.GetCount();
  QString text;
  CVDFieldInfo info;
  for (int index = 0; index < person->GetDietLogItemCount(); ++index) {
    CFoodlistItem* day = person->GetDietLogItem(index);
    if (!day) continue;
    // The run stops at its own check, which sees the same cancellation; the person's result
    // stays that of its load, so the text is not logged here.
    if (progress && progress->CheckCancel(QStringLiteral("Exporting ") + day->GetName())) {
      message = CancelledText(ExportPersonDetail);
      break;
    }
    CExportPersonDay dayWriter(day, &options);
    QString line;
    for (int i = 0; i < count; ++i) {
      const int fieldKey = fields.GetAt(i);
      // Nutrients are each day's own; the person's fields come from the person.
      if (IsNutrientFieldKey(fieldKey) || !personWriter.FieldText(fieldKey, text, info)) {
        if (!dayWriter.FieldText(fieldKey, text, info)) WarnUnservedField(fieldKey);
      }
      line += text;
      if (i != count - 1) line += separator;
    }
    if (count > 0) file.WriteTextLine(line);
  }
  return 0;
}
