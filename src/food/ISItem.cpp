#include "food/ISItem.h"

#include <algorithm>

QString CISItem::GetName(int language) const { return Names[language == 2 || language == 3 ? language - 1 : 0]; }

void CISItem::SetName(const QString& name, int language) {
  if (language >= 1 && language <= 3) Names[language - 1] = name;
}

QString CISItem::GetStatementText(int, int language) const { return GetName(language); }

QString CISItem::GetDumpText(int) const {
  return QStringLiteral("[%") + QString::asprintf("%.2f", GetCumulativeFraction() * 100.0) + QStringLiteral(", ") +
         QString::asprintf("%.2f", Weight) + QLatin1Char(']') + GetName(1);
}

void CISItem::CopyFrom(const CISItem& other) {
  for (int i = 0; i < 3; ++i) Names[i] = other.Names[i];
  StatementKey = other.StatementKey;
  FoodKey = other.FoodKey;
  Weight = other.Weight;
  Parent = other.Parent;
}

double CISItem::GetFractionOfParent() const { return Parent && Parent->Weight > 0.0 ? Weight / Parent->Weight : 1.0; }

double CISItem::GetCumulativeFraction() const {
  double fraction = 1.0;
  for (const CISItem* entry = this; entry; entry = entry->Parent) fraction *= entry->GetFractionOfParent();
  return fraction;
}

std::unique_ptr<CISItem> CISItemIngredient::Clone() const {
  auto copy = std::make_unique<CISItemIngredient>();
  copy->CopyFrom(*this);
  return copy;
}

CISItem* CISItemRecipe::AddItem(std::unique_ptr<CISItem> entry, int language) {
  if (!entry) return nullptr;
  CISItem* holder = FindItem(*entry, language);
  if (holder) {
    holder->Merge(*entry);
  } else {
    entry->SetParent(this);
    holder = entry.get();
    Children.push_back(std::move(entry));
  }
  // Entries of equal weight keep the order they came in.
  std::stable_sort(Children.begin(), Children.end(),
                   [](const auto& a, const auto& b) { return a->GetWeight() > b->GetWeight(); });
  return holder;
}

CISItem* CISItemRecipe::FindItem(const CISItem& entry, int language) const {
  const QString name = entry.GetName(language);
  if (name.isEmpty() || GetName(language).isEmpty()) return nullptr;
  for (const auto& child : Children) {
    const bool sameStatement = child->GetStatementKey() > 0 && child->GetStatementKey() == entry.GetStatementKey();
    const bool sameFood = child->GetFoodKey() > 0 && child->GetFoodKey() == entry.GetFoodKey();
    if (sameStatement || sameFood || child->GetName(language).compare(name, Qt::CaseInsensitive) == 0)
      return child.get();
  }
  return nullptr;
}

CISItem* CISItemRecipe::GetItem(int index) const {
  return index >= 0 && index < GetItemCount() ? Children[static_cast<size_t>(index)].get() : nullptr;
}

QString CISItemRecipe::GetStatementText(int depth, int language) const {
  QString text = GetName(language);
  if (Children.empty()) return text;
  const bool parentheses = (depth + 1) % 2 == 1;
  text += parentheses ? QStringLiteral(" (") : QStringLiteral(" [");
  for (size_t i = 0; i < Children.size(); ++i) {
    if (i > 0) text += QStringLiteral(", ");
    text += Children[i]->GetStatementText(depth + 1, language);
  }
  text += parentheses ? QLatin1Char(')') : QLatin1Char(']');
  return text;
}

QString CISItemRecipe::GetDumpText(int depth) const {
  QString text = CISItem::GetDumpText(depth) + QStringLiteral("\r\n");
  for (const auto& child : Children)
    text += QString(depth + 1, QLatin1Char('\t')) + child->GetDumpText(depth + 1) + QStringLiteral("\r\n");
  return text;
}

std::unique_ptr<CISItem> CISItemRecipe::Clone() const {
  auto copy = std::make_unique<CISItemRecipe>();
  copy->CopyFrom(*this);
  return copy;
}

void CISItemRecipe::CopyFrom(const CISItem& other) {
  CISItem::CopyFrom(other);
  Children.clear();
  for (int i = 0; i < other.GetItemCount(); ++i) {
    std::unique_ptr<CISItem> child = other.GetItem(i)->Clone();
    child->SetParent(this);
    Children.push_back(std::move(child));
  }
}
