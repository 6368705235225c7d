#include "importexport/ExportLabel.h"

namespace {
ExportLabelMaker& Maker() {
  static ExportLabelMaker maker;
  return maker;
}
}  // namespace

void SetExportLabelMaker(ExportLabelMaker maker) { Maker() = std::move(maker); }

bool HasExportLabelMaker() { return static_cast<bool>(Maker()); }

std::unique_ptr<IExportLabel> CreateExportLabel(CRecipe& recipe) { return Maker() ? Maker()(recipe) : nullptr; }
