#include "labeloptions/SupplementElement.h"

std::unique_ptr<CSupplementElement> CSupplementNutrientStandardElement::Clone() const {
  auto copy = std::make_unique<CSupplementNutrientStandardElement>(GetIdentifierKey());
  copy->CopyBaseFrom(*this);
  return copy;
}

CSupplementElement* CSupplementElementArray::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_elements[static_cast<size_t>(index)].get();
}

void CSupplementElementArray::Add(std::unique_ptr<CSupplementElement> element) {
  if (element) m_elements.push_back(std::move(element));
}

void CSupplementElementArray::CopyFrom(const CSupplementElementArray& other) {
  if (&other == this) return;
  RemoveAll();
  for (const auto& element : other.m_elements)
    if (auto copy = element->Clone()) m_elements.push_back(std::move(copy));
}

bool CSupplementNutrientArray::IsValid() const {
  for (int i = 0; i < GetCount(); ++i)
    if (!GetAt(i)->IsValid()) return false;
  return true;
}
