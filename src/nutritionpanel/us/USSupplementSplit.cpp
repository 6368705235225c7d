/*
 * Builds the panel from full-width rows that hold two half-width columns, sharing one list of
 * cloned elements between them. Two members steer the inherited code: m_bFullWidth decides which
 * width GetInnerWidth reports, and m_nHalf decides which part of the list GetElementCount and
 * GetElementAt expose. AddBodyRows must set both before each step that measures or reads elements,
 * and the list has to be filled before the first half is chosen.
 */
#include "nutritionpanel/us/USSupplementSplit.h"

#include <algorithm>

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/SupplementElement.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;

namespace nutritionpanel {

int CUSSupplementSplit::GetInnerWidth() const {
  const int inner = CUSSupplement::GetInnerWidth();
  // Two halves and the gap of two margins make up the full width: inner 2000 and margin 50 give
  // 950 + 100 + 950. An odd inner width loses one unit to the integer division.
  return m_bFullWidth ? inner : inner / 2 - GetMargin();
}

CElement* CUSSupplementSplit::AddHalves(CElement* body, CElement*& left, CElement*& right) {
  Canvas& dc = GetDC();
  m_bFullWidth = true;
  CElement* row = body->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  // The flag stays at half width on return, even when the row could not be made, so a caller has
  // to set it back before adding anything that spans the panel.
  m_bFullWidth = false;
  left = right = nullptr;
  if (!row) return nullptr;
  const int half = GetInnerWidth();
  left = row->AddNewElement(dc, half, 0, kCompositeColumn, 5);
  row->AddNewElement(dc, 2 * GetMargin(), 0, kCompositeColumn, 5);
  right = row->AddNewElement(dc, half, 0, kCompositeColumn, 5);
  return row;
}

void CUSSupplementSplit::AddBodyRows(CElement* body) {
  const CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  m_bFullWidth = true;
  if (CElement* row = body->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11)) {
    m_bFullWidth = false;
    const int half = GetInnerWidth();
    // Only the left column is added to this row, so the space beside the title and serving lines
    // stays empty.
    if (CElement* top = row->AddNewElement(dc, half, 0, kCompositeColumn, 5)) {
      AddTitle(top);
      AddServingSizeRow(dc, top, half);
      if (!option->GetHideServingsPerContainer()) AddServingsPerContainerRow(top, half, 0, 8, 400);
    }
    m_bFullWidth = true;
  }
  AddRuleWithGaps(dc, body, GetMetrics(), 8, 20);
  ScanElements();
  CElement* left = nullptr;
  CElement* right = nullptr;
  AddHalves(body, left, right);
  if (left && right) {
    AddHeadingRow(left, 0, option->GetPrimaryLanguage(), false);
    AddHeadingRow(right, 0, option->GetPrimaryLanguage(), false);
  }
  m_bFullWidth = true;
  AddRuleWithGaps(dc, body, GetMetrics(), 4, 20);
  AddHalves(body, left, right);
  // Must run before m_nHalf is used, since the size of each half is worked out from this list.
  FillSplitElements();
  if (left && right) {
    m_nHalf = 0;
    AddElementRows(left);
    m_nHalf = 1;
    AddElementRows(right);
    // Still at half width here, so the footnotes are laid out to fit the right column.
    AddFootnotes(right);
  }
  m_bFullWidth = true;
}

void CUSSupplementSplit::FillSplitElements() {
  m_SplitElements.RemoveAll();
  const CLabelOption* option = Option();
  if (!option) return;
  const bool showInsignificant = option->GetBooleanOption(3018);
  for (int i = 0; i < option->GetSupplementElementCount(); ++i) {
    const CSupplementElement* element = option->GetSupplementElement(i);
    if (!element || !element->IsValid()) continue;
    const int kind = element->GetSupplementTypeFlag();
    if (kind == SupplementNutrientStandard && !showInsignificant &&
        m_label->IsNutrientInsignificant(element->GetIdentifierKey()))
      continue;
    // A blend with three ingredients adds four entries, itself and then each ingredient, and all
    // of them count when the list is divided. A blend displayed as linear adds just one.
    m_SplitElements.Add(element->Clone());
    if (kind != SupplementBlend) continue;
    const auto* blend = static_cast<const CSupplementBlend*>(element);
    if (blend->GetDisplayAsLinearBlend()) continue;
    for (int j = 0; j < blend->GetItemCount(); ++j) m_SplitElements.Add(blend->GetItem(j)->Clone());
  }
}

int CUSSupplementSplit::GetLeftCount() const {
  const int n = m_SplitElements.GetCount();
  int standard = 0;
  for (int i = 0; i < n; ++i)
    if (m_SplitElements.GetAt(i)->GetSupplementTypeFlag() == SupplementNutrientStandard) ++standard;
  // An odd count puts the extra row on the left: 7 becomes 4 and 3. An even 8 becomes 4 and 4, or
  // 5 and 3 if there are 5 to 7 standard nutrients or a calorie-diet footnote.
  int left = (n + 1) / 2;
  if (n % 2 == 0) {
    const CLabelOption* option = Option();
    // The standard nutrients stay together in the left half, and the calorie-diet footnote
    // under the right half needs its room.
    if ((standard < n && left < standard) || (option && option->HasCalorieDietFootnote())) ++left;
  }
  // The limit matters for an empty list, where the footnote case would otherwise raise the count
  // from 0 to 1.
  return std::min(left, n);
}

int CUSSupplementSplit::GetHalfCount(int half) const {
  const int left = GetLeftCount();
  if (half == 0) return left;
  if (half == 1) return m_SplitElements.GetCount() - left;
  // Any other value, such as the initial -1 of m_nHalf, gives an empty half.
  return 0;
}

CSupplementElement* CUSSupplementSplit::GetHalfElement(int half, int index) const {
  if (index < 0 || index >= GetHalfCount(half)) return nullptr;
  return m_SplitElements.GetAt(half == 0 ? index : GetLeftCount() + index);
}

int CUSSupplementSplit::GetElementCount() const { return GetHalfCount(m_nHalf); }

CSupplementElement* CUSSupplementSplit::GetElementAt(int index) const { return GetHalfElement(m_nHalf, index); }

int CUSSupplementSplit::AddElementRows(CElement* parent) {
  const int count = GetElementCount();
  if (count <= 0) return 0;
  // The blend state reached at the end of the left half carries into the right half.
  bool inOtherSection = false;
  for (int i = 0; i < count; ++i) {
    CSupplementElement* element = GetElementAt(i);
    if (!element) continue;
    bool afterBar = false;
    // The first element that is not a standard nutrient opens the other section, which then lasts
    // to the end of the half. The bar is left out when that element comes first in the half, and a
    // row that follows a bar gets no thin rule as well.
    if (element->GetSupplementTypeFlag() != SupplementNutrientStandard && !inOtherSection) {
      if (i > 0) {
        AddSectionBar(parent);
        afterBar = true;
      }
      inOtherSection = true;
    }
    AddElementRow(parent, *element, inOtherSection, i > 0 && !afterBar, afterBar);
  }
  AddClosingBar(parent, inOtherSection);
  return 0;
}

void CUSSupplementSplit::AddClosingBar(CElement* parent, bool inOtherSection) {
  const CLabelOption* option = Option();
  if (m_nHalf == 0 && option) {
    // The list goes on in the right half: the left half ends with the rule the next row would
    // have had.
    const CSupplementElement* next = GetHalfElement(1, 0);
    // The thin rule takes the indent of the first row on the right. If the right half is empty, or
    // neither condition holds, the base's closing bar ends the column.
    if ((inOtherSection && next) || (next && option->IsNutrientDefined(next->GetIdentifierKey()))) {
      AddThinRule(GetDC(), parent, GetMetrics(), MakeSupplementLine(*next).GetIndentLevel());
      return;
    }
  }
  CUSSupplement::AddClosingBar(parent, inOtherSection);
}

}  // namespace nutritionpanel
