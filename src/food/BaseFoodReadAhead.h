#pragma once
// The statements with which a base food's load reads one item's rows, each beside its form for
// many items, and the reading ahead of them for a batch of items (see database/ReadAhead.h).
#include <QList>

#include "database/ReadAhead.h"

namespace basefood {

// spRET_BaseFood's main row with its user code, memo and common name.
const daxLayer::ReadAheadStatement& MainRowStatement();
// spRET_BaseFoodProperties: cost and cooked yield per yield.
const daxLayer::ReadAheadStatement& PropertiesStatement();
const daxLayer::ReadAheadStatement& MeasuresStatement();
const daxLayer::ReadAheadStatement& GroupsStatement();
// By the item's nutrient reference number.
const daxLayer::ReadAheadStatement& GlycemicIndexStatement();
// The count of the item's stored page layout rows.
const daxLayer::ReadAheadStatement& PageLayoutCountStatement();
const daxLayer::ReadAheadStatement& AuditsStatement();
const daxLayer::ReadAheadStatement& BarcodeStatement();
// The columns of an item's barcode row, in the order the barcode reads and writes them.
extern const char* const kBarcodeColumns;

// Reads ahead what the loads of the base foods of the keys read with the statements above, and
// their stored nutrient values. Failures raise CAPIException, as any statement's.
void ReadAheadBaseFoods(daxLayer::CReadAhead& reader, const QList<int>& keys);

}  // namespace basefood
