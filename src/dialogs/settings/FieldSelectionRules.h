#pragma once
// What the operation of a settings document fixes about its fields: which field lists (class
// types) the field pages offer and under which captions, which fields an import may not offer,
// and which fields a creating import may not drop.
#include <QString>
#include <vector>

class CVDFieldInfo;

// The one field that may be selected more than once.
constexpr int kRepeatableFieldKey = 10090;

// One tab of the field selection: its caption and the class types it lists.
struct FieldPageSpec {
  QString Caption;
  std::vector<int> ClassTypes;
  // Which exclusions the page applies (FieldPageRules::IsFieldExcluded).
  enum ExclusionKind { NoExclusion, ImportBaseFoodExclusion, ImportRecipeExclusion } Exclusion = NoExclusion;
};

namespace FieldPageRules {
// The pages for a document operation (import 0, export 1) and an operation, in tab order; none
// for an unknown operation.
std::vector<FieldPageSpec> PagesFor(int documentOperation, int operation);
// Whether a page of that exclusion kind, for that document, hides the field.
bool IsFieldExcluded(const FieldPageSpec& page, int documentOperation, const CVDFieldInfo& field);
// Whether the field may not be removed from the selected list of such a document.
bool IsMandatory(int documentOperation, int operation, int fieldKey);
// The operation's name in the refusal message ("Import - Recipe - Create"); empty when the
// operation has no mandatory fields.
QString MandatoryOperationName(int documentOperation, int operation);
// "For operation: <name> you can not remove the <field> field."
QString RemoveRefusedMessage(int documentOperation, int operation, const QString& fieldText);
}  // namespace FieldPageRules
