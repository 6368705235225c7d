/*
 * Moves a label's serving texts and its gram-weight flag between the option and a plain struct,
 * using one language for the texts in both directions, so edits return to where they were read.
 */
#include "dialogs/editing/LabelServingInfoController.h"

#include "labeloptions/LabelOption.h"

LabelServingInfo CLabelServingInfoController::Load() const {
  if (!m_option) return {};
  return {m_option->GetServingSizeText(m_language), m_option->GetServingsPerContainerText(m_language),
          m_option->GetBooleanOption(kHideGramWeightOption)};
}

void CLabelServingInfoController::Store(const LabelServingInfo& info) const {
  if (!m_option) return;
  m_option->SetServingSizeText(info.householdMeasure, m_language);
  m_option->SetServingsPerContainerText(info.servingsPerContainer, m_language);
  m_option->SetBooleanOption(kHideGramWeightOption, info.hideGramWeight);
}
